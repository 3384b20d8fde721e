#include "lib/db/SqlText.h"

#include "lib/db/Error.h"
#include "lib/db/Value.h"

#include <limits>

namespace db {
namespace {

using namespace Qt::StringLiterals;

bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

} // namespace

SqlText::SqlText(QString sql) : sql_(std::move(sql)) {
    scan();
    while (!tokens_.empty() && textOf(tokens_.back()) == u";")
        tokens_.pop_back();

    // In a body, :NAME is one of its own variables.
    const bool defines = is(0, "CREATE"_L1) || is(0, "ALTER"_L1) || is(0, "RECREATE"_L1);
    for (size_t index = defines ? 0 : isBlock() ? clause({"AS"}) : tokens_.size(); index < tokens_.size(); ++index)
        if (tokens_[index].kind == Token::Parameter)
            tokens_[index].kind = Token::Other;
}

void SqlText::scan() {
    const QStringView sql = sql_;
    const auto after = [&](QStringView closer, qsizetype from) {
        const qsizetype at = sql.indexOf(closer, from);
        return at < 0 ? sql.size() : at + closer.size();
    };
    int depth = 0;
    for (qsizetype begin = 0, end = 1; begin < sql.size(); begin = end++) {
        const QChar c = sql[begin];
        const QChar next = end < sql.size() ? sql[end] : QChar();
        if (c.isSpace())
            continue;
        if ((c == '-' && next == '-') || (c == '/' && next == '*')) {
            end = after(c == '-' ? u"\n" : u"*/", begin + 2);
        } else if (c == '\'' || c == '"') {
            end = after(sql.sliced(begin, 1), end);
            tokens_.push_back({Token::Other, begin, end, depth});
        } else if (isNamePart(c) || (c == ':' && isNamePart(next))) {
            while (end < sql.size() && isNamePart(sql[end]))
                ++end;
            tokens_.push_back({c == ':' ? Token::Parameter : Token::Word, begin, end, depth});
        } else {
            depth -= c == ')';
            tokens_.push_back({Token::Other, begin, end, depth});
            depth += c == '(';
        }
    }
}

QStringView SqlText::textOf(const Token& token) const {
    return QStringView(sql_).sliced(token.begin, token.end - token.begin);
}

bool SqlText::is(size_t index, QLatin1StringView word) const {
    return index < tokens_.size() && tokens_[index].end - tokens_[index].begin == word.size() &&
           textOf(tokens_[index]).compare(word, Qt::CaseInsensitive) == 0;
}

size_t SqlText::clause(std::initializer_list<const char*> words) const {
    for (size_t index = 1; index < tokens_.size(); ++index) {
        if (tokens_[index].depth != 0 || tokens_[index].kind != Token::Word)
            continue;
        // STARTING WITH, NEXT VALUE FOR and IS DISTINCT FROM begin no clause.
        if ((is(index, "WITH"_L1) && !is(index + 1, "LOCK"_L1)) ||
            (is(index, "FOR"_L1) && !is(index + 1, "UPDATE"_L1)) ||
            (is(index, "FROM"_L1) && is(index - 1, "DISTINCT"_L1)))
            continue;
        for (const char* word : words)
            if (is(index, QLatin1StringView(word)))
                return index;
    }
    return tokens_.size();
}

size_t SqlText::endOfWhere() const {
    return clause({"GROUP", "HAVING", "PLAN", "UNION", "ORDER", "ROWS", "OFFSET", "FETCH", "FOR", "WITH"});
}

QString SqlText::between(size_t from, size_t to) const {
    return from < to ? sql_.sliced(tokens_[from].begin, tokens_[to - 1].end - tokens_[from].begin) : QString();
}

QString SqlText::verb() const {
    return tokens_.empty() ? QString() : textOf(tokens_[0]).toString().toUpper();
}

bool SqlText::isSelect() const {
    return is(0, "SELECT"_L1) || is(0, "WITH"_L1);
}

bool SqlText::isBlock() const {
    return is(0, "EXECUTE"_L1) && is(1, "BLOCK"_L1);
}

QStringList SqlText::parameters() const {
    QStringList names;
    for (const Token& token : tokens_)
        if (token.kind == Token::Parameter)
            names << textOf(token).sliced(1).toString();
    return names;
}

QString SqlText::replacingParameters(const std::function<QString(const QString&, int)>& replacement) const {
    QString text;
    qsizetype copied = 0;
    int number = 0;
    for (const Token& token : tokens_) {
        if (token.kind == Token::Parameter) {
            text += sql_.sliced(copied, token.begin - copied);
            text += replacement(textOf(token).sliced(1).toString(), number++);
            copied = token.end;
        }
    }
    return tokens_.empty() ? text : text + sql_.sliced(copied, tokens_.back().end - copied);
}

QString SqlText::narrowed(const QStringList& conditions, const QString& order) const {
    const size_t end = tokens_.size();
    if (conditions.isEmpty() && order.isEmpty())
        return sql_;
    if (clause({"UNION"}) < end)
        return SqlText("SELECT * FROM (" + between(0, end) + ") UNITED").narrowed(conditions, order);

    const size_t afterWhere = endOfWhere();
    const size_t where = std::min(clause({"WHERE"}), afterWhere);
    QStringList all;
    if (where < afterWhere)
        all << between(where + 1, afterWhere);
    for (const QString& condition : conditions)
        all << (condition.contains("--") ? condition + '\n' : condition);

    QStringList parts{between(0, where)};
    if (!all.isEmpty())
        parts << "WHERE (" + all.join(") AND (") + ')';
    if (order.isEmpty()) {
        parts << between(afterWhere, end);
    } else {
        const size_t afterOrder = clause({"ROWS", "OFFSET", "FETCH", "FOR", "WITH"});
        parts << between(afterWhere, std::min(clause({"ORDER"}), afterOrder)) << "ORDER BY " + order
              << between(afterOrder, end);
    }
    parts.removeAll(QString());
    return parts.join(' ');
}

QString SqlText::unlimited() const {
    const size_t end = clause({"ORDER", "ROWS", "OFFSET", "FETCH", "FOR", "WITH"});
    if (!is(0, "SELECT"_L1))
        return between(0, end);
    size_t list = 1;
    for (const auto limit : {"FIRST"_L1, "SKIP"_L1}) {
        if (!is(list, limit) || list + 2 >= end)
            continue;
        if (is(list + 1, "("_L1)) {
            list += 2;
            while (list < end && tokens_[list++].depth > 0) {
            }
        } else if (tokens_[list + 1].kind == Token::Parameter || textOf(tokens_[list + 1])[0].isDigit()) {
            list += 2;
        }
    }
    return "SELECT " + between(list, end);
}

QString SqlText::rowsFrom(qint64 first, std::optional<qint64> count) const {
    const size_t end = tokens_.size();
    if (!isSelect() || clause({"UNION", "ROWS", "OFFSET", "FETCH", "FOR", "WITH"}) < end || is(1, "FIRST"_L1) ||
        is(1, "SKIP"_L1))
        return {};
    const qint64 last = count ? first + *count - 1 : std::numeric_limits<qint32>::max();
    return between(0, end) + QString(" ROWS %1 TO %2").arg(first).arg(last);
}

QString SqlText::unfiltered() const {
    const size_t where = clause({"WHERE"});
    if (where == tokens_.size() || clause({"GROUP", "HAVING", "UNION"}) < tokens_.size())
        return {};
    for (size_t index = clause({"FROM"}); index < where; ++index)
        if (tokens_[index].depth == 0 && is(index, ","_L1))
            return {};
    return between(0, where);
}

SqlText::FromBothEnds SqlText::fromBothEnds(const std::vector<std::pair<QString, int>>& keys) const {
    const size_t end = tokens_.size();
    const size_t order = clause({"ORDER"});
    if (!is(0, "SELECT"_L1) || is(1, "FIRST"_L1) || is(1, "SKIP"_L1) || keys.empty() || order + 2 >= end ||
        !is(order + 1, "BY"_L1) || clause({"UNION", "ROWS", "OFFSET", "FETCH", "FOR", "WITH"}) < end)
        return {};

    // Each item of the order, split at the commas outside brackets.
    std::vector<std::pair<size_t, size_t>> items;
    for (size_t from = order + 2, at = from; at <= end; ++at)
        if (at == end || (tokens_[at].depth == 0 && is(at, ","_L1))) {
            if (at == from)
                return {};
            items.emplace_back(from, at);
            from = at + 1;
        }
    QStringList forward, backward;
    bool isTotal = false;
    for (auto [from, to] : items) {
        QString nulls;
        if (to - from > 2 && is(to - 2, "NULLS"_L1)) {
            nulls = is(to - 1, "FIRST"_L1) ? "FIRST" : "LAST";
            to -= 2;
        }
        bool descending = false;
        if (to - from > 1 && (is(to - 1, "DESC"_L1) || is(to - 1, "DESCENDING"_L1) || is(to - 1, "ASC"_L1) ||
                              is(to - 1, "ASCENDING"_L1))) {
            descending = textOf(tokens_[to - 1]).startsWith(u"D", Qt::CaseInsensitive);
            --to;
        }
        const QString expression = between(from, to);
        for (const auto& [name, place] : keys)
            isTotal = isTotal || unqualified(expression).compare(name, Qt::CaseInsensitive) == 0 ||
                      expression == QString::number(place);
        const auto item = [&](bool down, const QString& last) {
            return expression + (down ? " DESC" : " ASC") + (last.isEmpty() ? "" : " NULLS " + last);
        };
        forward << item(descending, nulls);
        backward << item(!descending, nulls.isEmpty() ? "" : nulls == "FIRST" ? "LAST" : "FIRST");
    }
    // Ties would come in any order, and differently from each end.
    for (const auto& [name, place] : isTotal ? std::vector<std::pair<QString, int>>() : keys) {
        forward << QString::number(place) + " ASC";
        backward << QString::number(place) + " DESC";
    }

    const QString select = between(0, order);
    const bool isPlain = !is(1, "DISTINCT"_L1) && clause({"GROUP", "HAVING"}) == end;
    return {select + " ORDER BY " + forward.join(", "), select + " ORDER BY " + backward.join(", "),
            isPlain ? "SELECT COUNT(*) " + between(clause({"FROM"}), order)
                    : "SELECT COUNT(*) FROM (" + select + ") COUNTED",
            !isTotal};
}

QString quotedName(const QString& name) {
    return '"' + name.toUpper().replace('"', "\"\"") + '"';
}

QString quotedText(const QString& text) {
    // A NUL would end the statement where the server reads it.
    if (text.contains(QChar(0)))
        throw BadValue("The character " + characterCode(0) + " cannot be stored. Please replace it.");
    return '\'' + QString(text).replace('\'', "''") + '\'';
}

QString unqualified(const QString& name) {
    return name.section('.', -1).trimmed();
}

QString derivedTable(const QString& select, int columns) {
    QStringList names;
    for (int column = 0; column < columns; ++column)
        names << 'C' + QString::number(column);
    return '(' + select + ") RESULT (" + names.join(", ") + ')';
}

} // namespace db
