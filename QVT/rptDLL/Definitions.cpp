#include "QVT/rptDLL/Definitions.h"

#include "QVT/rptDLL/Catalogue.h"
#include "lib/db/Error.h"
#include "lib/platform/Paths.h"
#include "lib/report/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSet>

namespace rpt {
namespace {

class Lines {
public:
    explicit Lines(const QStringList& lines) {
        for (const QString& line : lines) {
            const qsizetype equals = line.indexOf('=');
            if (equals <= 0)
                continue;
            const QString name = line.left(equals).toLower();
            if (!values_.contains(name)) { // the first one counts
                values_.insert(name, line.mid(equals + 1));
                names_ << name;
            }
        }
    }

    bool has(const QString& name) const { return values_.contains(name.toLower()); }
    bool is(const QString& name, const QString& value) const { return has(name) && text(name) == value; }
    QString text(const QString& name) const { return values_.value(name.toLower()); }
    /// In the order of the file.
    QStringList names(const QString& prefix) const {
        QStringList found;
        for (const QString& name : names_)
            if (name.startsWith(prefix.toLower()))
                found << name;
        return found;
    }

    int number(const QString& name) const {
        bool ok = false;
        const int value = text(name).trimmed().toInt(&ok);
        if (!ok)
            throw db::Error(QString("'%1' is not a valid integer value").arg(text(name)));
        return value;
    }

private:
    QHash<QString, QString> values_;
    QStringList names_;
};

QString codeOf(const QString& item) {
    return item.section(' ', 0, 0);
}

void selectSaved(bool& all, QStringList& chosen, const QStringList& offered, const Lines& lines, const QString& key,
                 bool byCode) {
    for (const QString& item : offered) {
        if (!lines.has(key + (byCode ? codeOf(item) : item)) || chosen.contains(item))
            continue;
        all = false;
        chosen << item;
    }
}

void tickSaved(Pick& pick, const Lines& lines, const QString& box, const QString& key) {
    if (!lines.is(box, "0"))
        return;
    pick.all = false;
    // A set, so that a file of many lines loads in time proportional to its size.
    QSet<qint64> ticked;
    for (const Picked& row : pick.ticked)
        ticked.insert(row.id);
    // The ids come back with their names when the list is loaded; those that no longer exist drop out there.
    for (const QString& name : lines.names(key))
        if (const qint64 id = name.mid(key.size()).toLongLong(); id != 0 && !ticked.contains(id)) {
            ticked.insert(id);
            pick.ticked.push_back({.id = id});
        }
}

} // namespace

QString definitionsFolder() {
    const QString root = platform::applicationDataDir() + "/QVT";
    if (!QDir().mkpath(root))
        throw db::Error("Failed to create root operating directory");
    const QString folder = root + "/ReportDefs";
    // Earlier versions named the organisation twice in the path; their definitions move here once.
    if (const QString earlier = platform::applicationDataDir() + "/zorv/QVT/ReportDefs";
        !QDir(folder).exists() && QDir(earlier).exists())
        QDir().rename(earlier, folder);
    QDir().mkpath(folder);
    return folder;
}

QStringList listDefinitions(const QString& folder) {
    QStringList names;
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        if (file.endsWith(".def", Qt::CaseInsensitive))
            names << file.chopped(4);
    }
    names.sort();
    return names;
}

QString definitionFile(const QString& folder, const QString& name) {
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        if (file.size() == name.size() + 4 && file.startsWith(name) && file.endsWith(".def", Qt::CaseInsensitive))
            return folder + '/' + file;
    return {};
}

void saveDefinition(const QString& path, const QStringList& lines) {
    report::writeSafely(path, [&](QIODevice& file) { file.write((lines.join("\r\n") + "\r\n").toUtf8()); });
}

QStringList readDefinition(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error("File not found");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    // Every definition begins so and names its report; anything else is some other file.
    bool numbered = false;
    if (lines.isEmpty() || lines.first().trimmed() != definitionHeader ||
        (Lines(lines).text("rptIndex").trimmed().toInt(&numbered), !numbered)) {
        QString name = QFileInfo(path).fileName();
        if (name.endsWith(".def", Qt::CaseInsensitive))
            name.chop(4);
        throw db::Error(QString("\"%1\" is not a report definition.").arg(name));
    }
    return lines;
}

QString definitionPath(const QString& folder, const QString& chosen) {
    QString name = QFileInfo(chosen).fileName();
    if (name.endsWith(".def", Qt::CaseInsensitive))
        name.chop(4);
    const auto refuse = [&](const QString& why) {
        throw db::Error(QString("\"%1\" cannot be the name of a report definition: %2").arg(name, why));
    };
    // The definitions are listed from their folder alone, so none is written anywhere else.
    if (QFileInfo(QFileInfo(chosen).absolutePath()).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
        throw db::Error("Report definitions are kept in their own folder, " + QDir::toNativeSeparators(folder) +
                        ". Please give a name there.");
    if (name.trimmed().isEmpty())
        refuse("it is empty.");
    // Line breaks, NUL and the characters that do not show, such as U+200F, would make a name that cannot be read.
    const auto unseen = [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
               c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
    };
    if (const auto found = std::ranges::find_if(name, unseen); found != name.end())
        refuse("it holds the control character " + db::characterCode(found->unicode()) + ".");
    if (name.startsWith('.'))
        refuse("it begins with a dot.");
    if (name.size() > 250)
        refuse("it is longer than 250 characters.");
    return QDir(folder).filePath(name + ".def");
}

void applyDefinition(Filters& f, const QStringList& text, const Offered& offered) {
    const Lines lines(text);
    // One of a newer release names a report that this one lacks, and another report in its place would mislead.
    const int report = lines.number("rptIndex");
    if (report < 0 || report >= int(reports().size()))
        throw db::Error(QString("This definition is of report %1, which this release does not have: its settings are "
                                "not applied.")
                            .arg(report));
    f.report = report;
    if (lines.is("cbAllJobs", "0")) {
        f.allJobs = false;
        f.jobTo = 9000000;
        f.jobFrom = lines.number("cbJobFrom");
        f.jobTo = lines.number("cbJobTo");
    }
    if (lines.has("rgHours"))
        f.hours = std::clamp(lines.number("rgHours"), 0, 2);
    selectSaved(f.allTrades, f.trades, offered.trades, lines, "lbTrade", true);
    selectSaved(f.allCategories, f.categories, offered.categories, lines, "lbCategory", true);
    selectSaved(f.allWorkOrders, f.workOrders, offered.workOrders, lines, "lbWorkOrder", false);
    selectSaved(f.allOperators, f.operators, offered.operators, lines, "lbOperators", false);
    if (lines.has("rgDateSelection"))
        f.dateSelection = std::clamp(lines.number("rgDateSelection"), 0, 7);
    if (lines.has("rgJobStatus"))
        f.jobStatus = std::clamp(lines.number("rgJobStatus"), 0, 12);
    if (lines.has("rgClientType"))
        f.clientType = std::clamp(lines.number("rgClientType"), 0, 2);
    // The audit choices and the date choice come back too, so that a definition gives the report it was saved from.
    if (lines.has("cbAuditType"))
        f.auditType = std::clamp(lines.number("cbAuditType"), 0, 6);
    if (lines.has("cbAuditNonConformance") || lines.has("cbAuditClosed") || lines.has("cbAuditOpenn")) {
        f.auditAll = false;
        f.auditNonConformance = lines.is("cbAuditNonConformance", "1");
        f.auditClosed = lines.is("cbAuditClosed", "1");
    }
    if (lines.has("cbSelectDates"))
        f.dates = std::clamp(lines.number("cbSelectDates"), 1, 5);
    tickSaved(f.portfolios, lines, "cbAllPortfolios", "lvPortfolios");
    tickSaved(f.clients, lines, "cbAllClients", "lvClients");
    tickSaved(f.sites, lines, "cbAllSites", "lvClientSites");
    tickSaved(f.contractors, lines, "cbAllContractors", "lvContractors");
    tickSaved(f.vouchers, lines, "cbAllVouchers", "lvVouchers");
    // Batches are not of a date; a definition that kept no date choice lists them whatever their date.
    if (!f.vouchers.all && !lines.has("cbSelectDates"))
        f.dates = AllDates;
    tickSaved(f.zones, lines, "cbAllZones", "lvZones");
    tickSaved(f.responses, lines, "cbAllResponses", "lvResponses");
}

void resetCriteria(Filters& f) {
    f.report = 0;
    f.allJobs = true;
    f.hours = 0;
    f.trades.clear(), f.categories.clear(), f.workOrders.clear(), f.operators.clear();
    f.allTrades = f.allCategories = f.allWorkOrders = f.allOperators = true;
    f.dateSelection = 0;
    f.dates = SelectDates;
    f.from = QDate::currentDate();
    f.to = QDate::currentDate().addDays(1);
    f.jobStatus = 0;
    f.clientType = 0;
    f.portfolios = f.clients = f.sites = f.contractors = f.vouchers = Pick{};
}

} // namespace rpt
