// A statement's text, scanned just enough to find its parameters and the clauses of its outermost select.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {

class SqlText {
public:
    explicit SqlText(QString sql);

    /// Its first word, in upper case.
    QString verb() const;
    bool isSelect() const;
    bool isBlock() const;
    /// The names of its parameters, once for each time they are used.
    QStringList parameters() const;
    /// The text with each :NAME replaced. The number counts the uses from 0.
    QString replacingParameters(const std::function<QString(const QString& name, int number)>& replacement) const;

    /// The select with more conditions, each bracketed, and with another order unless that is empty.
    QString narrowed(const QStringList& conditions, const QString& order = {}) const;
    /// The select without its order, its limits and its locking.
    QString unlimited() const;
    /// The select with only its rows from `first` on, counted from 1, and at most `count` of them (none: all the
    /// rest). Empty for one that has a limit or locking of its own, or a union, whose rows are left as they are.
    QString rowsFrom(qint64 first, std::optional<qint64> count = {}) const;
    /// The select without its WHERE; empty when there is none, or when it may be what joins or groups the rows.
    QString unfiltered() const;

    /// How a list can be read from its end: the select in an order that the key makes total, the same in reverse, and
    /// a count of its rows. Empty when the select has no order, or limits, locks or unites its rows.
    struct FromBothEnds {
        QString forward;
        QString backward;
        QString count;
        bool addsKey = false; ///< the forward order is not the select's own
        explicit operator bool() const { return !forward.isEmpty(); }
    };
    /// `keys` are the key's columns by their names and their places in the select list, counted from 1.
    FromBothEnds fromBothEnds(const std::vector<std::pair<QString, int>>& keys) const;

private:
    struct Token {
        enum Kind { Word, Parameter, Other } kind;
        qsizetype begin;
        qsizetype end;
        int depth; // brackets count as outside of themselves
    };

    void scan();
    QStringView textOf(const Token& token) const;
    bool is(size_t index, QLatin1StringView word) const;
    /// The first of these clauses outside all brackets; the number of tokens when there is none.
    size_t clause(std::initializer_list<const char*> words) const;
    size_t endOfWhere() const;
    /// The text of the tokens [from, to), with the comments between them.
    QString between(size_t from, size_t to) const;

    QString sql_;
    std::vector<Token> tokens_;
};

/// A name as SQL can take it whatever it holds: in upper case and double quotes.
QString quotedName(const QString& name);
/// A text as an SQL literal, for the few statements that take no parameters. Throws BadValue for a NUL.
QString quotedText(const QString& text);
/// "NAME" of "TABLE.NAME".
QString unqualified(const QString& name);
/// The select as a derived table whose columns are called C0, C1 and so on.
QString derivedTable(const QString& select, int columns);

} // namespace db
