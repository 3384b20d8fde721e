// The audit performance reports: the audits of each contractor, or of each client, with their averaged scores: the
// merit and de-merit of the service audits, the safe work method statement, and the safety checklists by section.
#include "QVT/rptDLL/Catalogue.h"
#include "QVT/rptDLL/StatsForm.h"

namespace rpt {

using namespace report;

namespace {

struct Section {
    QString code;
    QString heading;
};

const std::vector<Section> sections74{
    {"DOC", "Documentation"},  {"IND", "Induction"},     {"CON", "Consultation"}, {"SITE", "Site Area"},
    {"WH", "Working Heights"}, {"HS", "Hazardous Subs"}, {"T", "Tools"},          {"P", "Plant"},
    {"E", "Excavation"},       {"DEM", "Demolition"},    {"PP", "Protective"},    {"EM", "Environmental"}};
const std::vector<Section> sections97{{"DOC", "Documentation"},  {"IND", "Induction"},     {"SITE", "Site Area"},
                                      {"WH", "Working Heights"}, {"HS", "Hazardous Subs"}, {"T", "Tools"},
                                      {"PP", "Protective"},      {"EM", "Environmental"}};

using Kind = Performance;

/// The audits that each report averages. The safety checklist of 1997 is audit type 5.
QString auditTypes(Kind kind) {
    switch (kind) {
    case Kind::Merit: return "A.ATYPE NOT IN (1, 4, 5)";
    case Kind::Swms: return "A.ATYPE=4";
    case Kind::Safety74: return "A.ATYPE=1";
    case Kind::Safety97: return "A.ATYPE=5";
    }
    return {};
}

QString statement(Kind kind, bool client) {
    QStringList sql{client ? "SELECT J.FKCLIENT FKCONTRACTOR, J.CLIENTNAME NAME" : "SELECT J.FKCONTRACTOR, C.NAME"};
    switch (kind) {
    case Kind::Merit:
        sql << ", AVG(CAST(A.MERITSCORE AS NUMERIC(5,2))) AVMERIT"
            << ", AVG(CAST(A.AUDITSCORE AS NUMERIC(5,2))) AVAUDIT"
            << ", AVG(A.AUDITSCOREP) AVPERCENTILE"
            << ", MAX(A.MERITSCORE) MAXMERIT"
            << ", MAX(A.AUDITSCORE) MAXAUDIT";
        break;
    case Kind::Swms: {
        // Per client the merit score stands for the statement's score: for these audits they are the same tally.
        const QString score = client ? "MERITSCORE" : "SWMSSCORE";
        const QString share = client ? "AUDITSCOREP" : "SWMSSCOREP";
        sql << ", AVG(CAST(A." + score + " AS NUMERIC(5,2))) AVMERIT"
            << ", AVG(A." + share + ") AVPERCENTILE"
            << ", MAX(A." + score + ") MAXMERIT";
        break;
    }
    case Kind::Safety74:
    case Kind::Safety97:
        for (const Section& section : kind == Kind::Safety74 ? sections74 : sections97)
            sql << ", AVG(CAST(A." + section.code + "SCORE AS NUMERIC(5,2))) AV" + section.code + "SCORE"
                << ", AVG(A." + section.code + "SCOREP) AV" + section.code + "SCOREP";
        break;
    }
    sql << ", COUNT(A.ID) AUDITS"
        << "FROM QVTAUDIT A JOIN QVTRPTJOBMAIN J"
        << "  ON A.FKJOB=J.ID";
    if (!client)
        sql << "JOIN QVTCONTRACTOR C ON C.ID=J.FKCONTRACTOR";
    sql << "%WHERE%";
    if (client)
        sql << "GROUP BY J.FKClient, j.clientname"
            << "ORDER BY j.clientname";
    else
        sql << "GROUP BY J.FKCONTRACTOR, C.NAME"
            << "ORDER BY C.NAME";
    return sql.join('\n');
}

Element score(const QString& column) {
    return field(column).format(scoreMask).right();
}

/// The overall score: the sections' averages over the number of sections printed; a section without a score counts 0.
Expression overall(const std::vector<Section>& sections) {
    return [&sections](const Context& row) {
        db::Decimal sum;
        for (const Section& section : sections)
            sum += row.number("AV" + section.code + "SCORE");
        return db::Value(db::Decimal::fromDouble(sum.toDouble() / double(sections.size())));
    };
}

} // namespace

/// One line per contractor or client.
class TrptContPerformance : public ReportForm {
public:
    TrptContPerformance(FormArgs& a, Kind kind, PerformanceBy by) {
        const bool client = by == PerformanceBy::Client;
        std::vector<WhereItem> where{{auditTypes(kind), {}}};
        where.insert(where.end(), a.criteria.where.begin(), a.criteria.where.end());
        const Source data = open(a.transaction, statement(kind, client), where);

        static const std::map<Kind, QString> titles{{Kind::Merit, "Contractor Performance"},
                                                    {Kind::Swms, "Contractor Performance SWMS"},
                                                    {Kind::Safety74, "Contractor Safety Audit Performance (WIP 74)"},
                                                    {Kind::Safety97, "Contractor Safety Audit Performance (WIP 97)"}};
        const QString title = titles.at(kind);
        const bool safety = kind == Kind::Safety74 || kind == Kind::Safety97;
        const QString idHead = client ? "Client ID" : safety ? "Contract ID" : "Contractor - ID";
        const QString nameHead = client ? "Client Name" : safety ? "Name" : "Contractor";

        Table columns{
            {idHead, 22, field("FKCONTRACTOR")}, {nameHead, 0, field("NAME")}, {"Audits", 16, field("AUDITS").bold()}};
        if (safety) {
            const auto& list = kind == Kind::Safety74 ? sections74 : sections97;
            for (size_t at = 0; at < list.size(); ++at) {
                Col column("", kind == Kind::Safety74 ? 16 : 20, score("AV" + list[at].code + "SCORE"));
                // The headings stand in two staggered lines, so that the long ones fit.
                if (at % 2 == 0)
                    column.under(list[at].heading);
                else
                    column.head = list[at].heading;
                columns.columns.push_back(column);
            }
            columns.columns.emplace_back("Average", 18, field(overall(list)).format(scoreMask).right().bold());
        } else {
            columns.columns.emplace_back("Average Merit", 24, score("AVMERIT"));
            columns.columns.emplace_back("Maximum Merit", 24, field("MAXMERIT").right());
            if (kind == Kind::Merit) {
                columns.columns.emplace_back("Average De-Merit", 24, score("AVAUDIT"));
                columns.columns.emplace_back("Maximum De-Merit", 24, field("MAXAUDIT").right());
            }
            columns.columns.emplace_back("Average Percentile", 26, score("AVPERCENTILE"));
        }
        Element cells = columns.cells();
        if (!safety)
            cells.bold();

        const QStringList notes =
            safety ? QStringList{"Audit statistics exclude WIP and Completion Audits",
                                 "Audit Scores are averaged applicable non-compliance for each category."}
                   : QStringList{"Audit statistics exclude safety audits"};
        // The reports by client and the safety checklist of 1997 leave the record count out.
        const bool counted = !client && kind != Kind::Safety97;
        const Element criteria = counted ? criteriaLabel(a.criteria.criteria) : criteriaOnly(a.criteria.criteria);
        const Element heads = Element(columns.heads()).size(safety ? 7 : 8);
        form = {.title = title,
                .description = title,
                .orientation = Orientation::Landscape,
                .margins = a.spreadsheet ? Margins{.left = 0, .top = 0, .right = 12.7, .bottom = 0} : Margins{},
                .data = data,
                .pageHeader = a.spreadsheet ? Band{} : Band{pageHeader(title, a.frame), heads},
                .titleBand = a.spreadsheet ? Band{label(title).bold(), heads}.name("QRBand1") : Band{},
                .detail = Element(cells).spaceAbove(0.5),
                .summary = criteria,
                .pageFooter = a.spreadsheet ? Band{} : pageFooter(a.frame, notes)};
    }
};

class TrptContPerformanceSWMS : public TrptContPerformance {
public:
    using TrptContPerformance::TrptContPerformance;
};
class TrptContSitePerf : public TrptContPerformance {
public:
    using TrptContPerformance::TrptContPerformance;
};
class TrptContSitePerf97 : public TrptContPerformance {
public:
    using TrptContPerformance::TrptContPerformance;
};

FormMaker performanceForm(Performance performance, PerformanceBy by) {
    return [performance, by](FormArgs& a) -> std::unique_ptr<ReportForm> {
        switch (performance) {
        case Performance::Merit: return std::make_unique<TrptContPerformance>(a, performance, by);
        case Performance::Swms: return std::make_unique<TrptContPerformanceSWMS>(a, performance, by);
        case Performance::Safety74: return std::make_unique<TrptContSitePerf>(a, performance, by);
        case Performance::Safety97: return std::make_unique<TrptContSitePerf97>(a, performance, by);
        }
        return nullptr;
    };
}

} // namespace rpt
