#include "QVT/admin/audits/Checklists.h"

namespace audits {
namespace {

constexpr int Yes = 0, NotApplicable = 2, QosNotApplicable = 5, Acceptable = 2;

/// "SA05" to "SA10".
QStringList range(const QString& prefix, int first, int last) {
    QStringList columns;
    for (int number = first; number <= last; ++number)
        columns << prefix + QString::number(number).rightJustified(2, '0');
    return columns;
}

/// Rows without a question.
std::vector<Question> blank(const QStringList& columns) {
    std::vector<Question> rows;
    for (const QString& column : columns)
        rows.push_back({column, {}});
    return rows;
}

const QString SwmsNote = "(are they implementing the controls listed in their SWMS, and using the plant and equipment "
                         "listed in their SWMS) List Name(s) of SWMS reviewed and comments: in Audit Notes field";

} // namespace

const std::vector<Question>& characteristics() {
    static const std::vector<Question> rows{{"RESPONSE", "Time Management"},
                                            {"QUALITY", "Standard of Work"},
                                            {"COMMUNICATION", "Personnel/Subcontract"},
                                            {"SAFETY", "Contract Admin"},
                                            {"ADMINISTRATION", "Co-operative Relations"},
                                            {"SERVICE", "OH&&S / Environment"}};
    return rows;
}

const std::vector<Question>& wizardCharacteristics() {
    static const std::vector<Question> rows{{"RESPONSE", "Time Management"},         {"QUALITY", "Standard of Work"},
                                            {"COMMUNICATION", "Personnel/Subcon"},   {"SAFETY", "Contract Admin"},
                                            {"ADMINISTRATION", "Co-operative Rels"}, {"SERVICE", "OH&&S/Environ't"}};
    return rows;
}

const std::vector<SubPage>& safety74() {
    static const std::vector<SubPage> pages{
        {"Documents",
         {{{},
           {{"D01", "Is there a Safety Management Plan, covering this work, on site? (if required)"},
            {"D02", "Are Safe Work Method Statements (SWMS) available on site for all site activities currently being "
                    "undertaken assessed as having a high risk? (CL 291, 299)"},
            {"D03", "Have the SWMS been reviewed and signed by the workers doing the work?"},
            {"D04", "Is the work being done as the SWMS describe?"}}}},
         SwmsNote},
        {"Induction",
         {{{},
           {{"I01", "Have all workers on site completed a general construction induction?"},
            {"I02", "Have all workers received a site specific induction?"}}}}},
        {"Consultation",
         {{{},
           {{"C01", "Are Toolbox Talks held prior to site works commencing, and then weekly, or more frequently as "
                    "required?"}}}}},
        {"Site Area",
         {{"a) Security",
           {{"SA01", "Is the site secured against entry by the public?"},
            {"SA02", "Are site occupants kept away from the work area?"}}},
          {"b) Signage",
           {{"SA03", "Are safety signs displayed at the site's entries?"},
            {"SA04", "Are the contractor's name and contact numbers displayed?"}}},
          {"c) Emergency / Incidents",
           {{"SA05", "Is there an emergency procedure for the site?"},
            {"SA06", "Are emergency phone numbers displayed on site?"},
            {"SA07",
             "Are there suitable fire extinguishers on site (guidance: eg. hot work minimum 4.5kg) && have fire "
             "extinguishers been serviced in last six months && tag stamped? (AS 1851.1 Maintenance of Fire "
             "Protection Equipment)"},
            {"SA08", "Is there a first aid kit on site, suitably stocked?"},
            {"SA09", "Is there a qualified first aid person on site? (one first aid person for up to 25 workers for "
                     "high risk work) "},
            {"SA10", "Are incidents recorded and reported?"}}},
          {"d) Amentities - (1 toilet per 20 pax)", {{"SA11", "Are toilets and washing facilities available?"}}},
          {"e) Waste Disposal",
           {{"SA12", "Is rubbish removed regularly?"},
            {"SA13", "Are walkways kept clear of materials and waste?"},
            {"SA14", "Is waste disposed of at licensed facilities?"}}}}},
        {"Working Heights",
         {{"a) Prevention",
           {{"WH01", "Prevention of falls if work area is above 2m and within 2m of the edge - are guard rails or "
                     "scaffolding or harness being used? (harness must be attached) (CL56)"},
            {"WH02", "Are holes and penetrations covered or guarded?"},
            {"WH03", "Are harnesses and anchor points inspected and in date?"}}},
          {"b) Ladders", {{"WH04", "Are ladders industrial rated, in good condition and secured?"}}},
          {"c) Scaffolding (CL58)",
           {{"WH05", "Is the scaffold on a firm, level base?"},
            {"WH06", "Are guard rails, mid rails and toe boards fitted?"},
            {"WH07", "Are working platforms fully decked?"},
            {"WH08", "Is there safe access to each working level?"},
            {"WH09", "Has scaffolding of 4m or more been signed off by a licensed scaffolder?"},
            {"WH10", "Is the scaffold inspected and tagged?"}}},
          {"d) Mobile Scaffold",
           {{"WH11", "Are the castors locked while the scaffold is in use?"},
            {"WH12", "Is the scaffold kept clear of power lines?"},
            {"WH13", "Is the height less than 3 times the width of the base?"},
            {"WH14", "Is nobody on the scaffold while it is moved?"},
            {"WH15", "Is the scaffold assembled as the maker instructs?"}}}}},
        {"Hazardous Substances",
         {{"a) Hazardous Substance Register", {{"HS01", "Is there a register of the hazardous substances on site?"}}},
          {"b) Material Safety Data Sheets", {{"HS02", "Are current safety data sheets on site for each substance?"}}},
          {"c) Labelling", {{"HS03", "Are all containers correctly labelled?"}}},
          {"d) Training", {{"HS04", "Have workers been trained in the safe use of the substances?"}}},
          {"e) Ventilation",
           {{"HS05", "Is the work area adequately ventilated?"},
            {"HS06", "Is respiratory protection used where required?"},
            {"HS07", "Are substances stored away from ignition sources?"}}}}},
        {"Tools",
         {{"a) Guards", {{"T01", "Are guards fitted to all tools that need them?"}}},
          {"b) Electrical",
           {{"T02", "Are electrical leads, plugs && power tools in good condition && are they tested && tagged three "
                    "(3) monthly?"},
            {"T03", "Is a residual current device used for portable tools?"},
            {"T04", "Are leads kept off the ground and out of water?"},
            {"T04A", "Sheds/builder's board tested on installation && then 6 monthly?"}}},
          {"c) Explosive power tools", {{"T05", "Are operators of explosive power tools licensed?"}}}}},
        {"Plant && Equipment",
         {{"a) Documentation",
           {{"P01", "Is there a register of the plant on site?"},
            {"P02", "Are the plant's maintenance records available?"},
            {"P03", "Are the plant's operating instructions available?"}}},
          {"b) Specific Plant",
           {{"P04", "Are operators of cranes licensed?"},
            {"P05", "Are operators of forklifts licensed?"},
            {"P06", "Is plant fitted with warning devices?"},
            {"P07", "Are the plant's guards in place?"},
            {"P08", "Is plant inspected before each shift?"},
            {"P09", "Are exclusion zones kept around operating plant?"},
            {"P10", "Are lifting gear and slings tagged and in date?"},
            {"P11", "Are elevating work platforms inspected and in date?"},
            {"P12", "Are operators of EWP that can exceed 11m, licenced? (Division 1)"},
            {"P13", "Is faulty plant tagged out of service?"}}}}},
        {"Excavation && Trenching Work",
         {{{},
           {{"E01", "Have underground services been located before digging?"},
            {"E02",
             "Are excavations >1.5m benched, battered, shored or certified by a Geotechnical Engineer to prevent "
             "collapse && is safe ladder access provided? "},
            {"E03", "Are excavations barricaded against falls?"}}}}},
        {"Demolition Work",
         {{{}, {{"DEM01", "Have gas, electricity and other services been located and isolated / disconnected?"}}}}},
        {"Personal Protective Equipment",
         {{{},
           {{"PP01", "Is personal protective equipment provided for the work?"},
            {"PP02", "Is the equipment being worn where required?"},
            {"PP03", "Is the equipment kept in good condition?"}}}}},
        {"Environmental Management",
         {{"a) General",
           {{"EM01", "Is there an environmental management plan for the work?"},
            {"EM02", "Is dust kept under control?"},
            {"EM03", "Is noise kept within permitted hours and levels?"},
            {"EM04", "Are stormwater drains protected from run-off?"},
            {"EM05", "Are spill kits available on site?"},
            {"EM06", "Are trees and vegetation protected?"},
            {"EM07", "Is vehicle access restricted to agreed entry and exit points?"},
            {"EM08", "Are materials stored so they cannot wash away?"},
            {"EM09", "Is waste separated for recycling?"},
            {"EM10", "Are neighbours protected from the work's effects?"},
            {"EM11", {}}}},
          {"b) Use of hazardous substances - Painting / Cleaning",
           {{"EM12", "Are brushes and rollers washed away from drains?"},
            {"EM13", "Are paint and solvent containers sealed when not in use?"},
            {"EM14", {}},
            {"EM15", "Are waste solvents, cleaners and paints disposed of as the local authority requires?"}}},
          {"c) Excavation / Trenching",
           {{"EM16", "Is excavated soil kept from reaching drains?"},
            {"EM17", "Is contaminated soil identified and handled separately?"},
            {"EM18", "Are trenches backfilled and the surface restored?"}}},
          {"d) Demolition works",
           {{"EM19", "Has asbestos been identified and removed by a licensed remover?"},
            {"EM20", "Are demolition materials recycled where possible?"}}}}},
    };
    return pages;
}

const std::vector<SubPage>& safety97() {
    // Questions that read as on the other checklist.
    const auto same = [](std::initializer_list<const char*> columns) {
        std::vector<Question> rows;
        for (const char* column : columns)
            for (const SubPage& page : safety74())
                for (const Section& section : page.sections)
                    for (const Question& question : section.questions)
                        if (question.column == column)
                            rows.push_back(question);
        return rows;
    };
    const auto joined = [](std::vector<Question> rows, const std::vector<Question>& more) {
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    };
    static const std::vector<SubPage> pages{
        {"Documents", {{{}, same({"D02", "D03", "D04"})}}, SwmsNote, true},
        {"Induction",
         {{{},
           joined(same({"I01", "I02"}),
                  {{"D01", "Have all workers signed on the attendance register prior to starting work on site?"},
                   {"I03", "Are workers aware of the incident procedure for the site?"}})}}},
        {"Site Area",
         {{"a) Security",
           {{"SA01", "Are all workers wearing Veltrane Works photo identification cards? "},
            {"SA02", "Is the work area securely barricaded / site occupants isolated from any risk?"}}},
          {"b) Signage", joined({{"SA03", "Are site safety rules available/displayed on site?"}}, blank({"SA04"}))},
          {"c) Emergency / Incidents",
           joined(joined(same({"SA05"}), {{"SA06", "Are workers aware of the emergency assembly area?"}}),
                  joined(same({"SA07", "SA08"}), joined(blank({"SA09"}), same({"SA10"}))))},
          {"d) Trip Hazards / Waste Disposal", {{"SA11", "Is the site area clear of rubbish/scattered materials? "}}},
          {"e) not used", blank(range("SA", 12, 14))}}},
        {"Working Heights",
         {{"a) not used", blank(range("WH", 1, 3))},
          {"b) Ladders",
           {{"WH04", "Are ladders industrial rated with a visible sticker, good condition, secured top or bottom or 3 "
                     "points of contact maintained, extended at least 1 metre above top platform && timber or "
                     "fibreglass when working near electrical equipment?"}}},
          {"c) not used", blank(range("WH", 5, 10))},
          {"d) not used", blank(range("WH", 11, 15))}}},
        {"Hazardous Substances",
         {{{},
           joined(joined(same({"HS01", "HS02", "HS03"}),
                         {{"HS04", "Have site workers read SDS and controls listed in SWMS?"}}),
                  joined(same({"HS05"}), blank({"HS06", "HS07"})))}}},
        {"Tools",
         {{{},
           joined(
               {{"T01", "Do the tools on site have guards/handles fitted as per manufacturer's recommendations? (eg. "
                        "grinder, circular saw)"}},
               joined(same({"T02", "T03", "T04"}),
                      {{"T04A", "Have existing services been verified if working in area where they may be hidden "
                                "(eg. wall, ceiling, floor)?"}}))},
          {"c) not used", blank({"T05"})}}},
        {"Personal Protective Equipment",
         {{{},
           joined(same({"PP01"}),
                  joined({{"PP02", "Are site workers wearing personal protective equipment whilst doing tasks that "
                                   "require it to be worn (eg. dust masks, eye protection, gloves, UV protection)?"}},
                         blank({"PP03"})))}}},
        {"Environmental Management",
         {{{},
           joined(joined(same({"EM01"}), blank(range("EM", 2, 6))),
                  joined({{"EM07", "Is vehicle access restricted to one stable entry && exit point (agreed with the "
                                   "client)?"}},
                         joined(same({"EM08", "EM09", "EM10"}),
                                joined(blank(range("EM", 11, 14)),
                                       {{"EM15", "Are waste solvents, cleaners && paints contained (drains / water "
                                                 "ways protected), && sealed && disposed of in accordance with local "
                                                 "authority requirements)?"}}))))},
          {"c) not used", blank(range("EM", 16, 18))},
          {"d) not used", blank(range("EM", 19, 20))}}},
    };
    return pages;
}

const std::vector<Question>& qosQuestions() {
    static const std::vector<Question> rows{
        {"QS01", "a) Overall, we met the requirements of the job to your satisfaction:"},
        {"QS02", "b) We met response times to your satisfaction"},
        {"QS03", "c) We provided you with technical advice when required"},
        {"QS04", "d) Our Contact Centre staff were helpful and professional at all times"},
        {"QS05", "e) We provided you with regular and accurate information"},
        {"QS06", "f) We resolved any issues quickly"},
        {"QS07", "g) Our site staff/contractors were cooperative and professional at all times and adhered to site "
                 "protocols/procedures"},
        {"QS08", "h) We produced a high quality of work"}};
    return rows;
}

const std::vector<Question>& swmsQuestions() {
    static const std::vector<Question> rows{
        {"SWMS01", "1. Project name, contractors name, address and phone number clearly identified"},
        {"SWMS02", "2. Description of work activity or task to be undertaken"},
        {"SWMS03", "3. Date of development of this SWMS"},
        {"SWMS04", "4. The names, titles and signatures of the authors of this SWMS"},
        {"SWMS05", "5. The job broken down into individual steps or tasks"},
        {"SWMS06", "6. The potential hazards of each step are listed"},
        {"SWMS07", "7. The controls to eliminate these hazards are listed  and they are as high as possible on the "
                   "\"Hierarchy of Controls\" guide"},
        {"SWMS08", "8. The person responsible for implementing these controls is named specifically "},
        {"SWMS09", "9. The occupations/trades and skills required to do the work is listed"},
        {"SWMS10", "10. Qualifications and licenses required for the work are listed"},
        {"SWMS11", "11. A description of what training is given to people involved in the work "},
        {"SWMS12", "12. The names of those who will be or have been trained in the work activities described in the "
                   "SWMS, and the names and qualifications of those responsible for training them"},
        {"SWMS13", "13. All plant and electrical equipment are listed"},
        {"SWMS14", "14. Details of the inspections and maintenance checks that will be, or have been carried out on "
                   "the plant an equipment listed for use"},
        {"SWMS15", "15. All PPE required for the job is listed"},
        {"SWMS16", "16. All hazardous substances required to do the job are listed "},
        {"SWMS17", "17. All relevant Legislation, Codes of Practice, standards are listed"},
        {"SWMS18", "18. A provision is provided for all employees involved in the work to sign off after they have "
                   "read and understood the document."},
        {"SWMS19",
         "19. Having reviewed the SWMS it identifies all hazards listed in the SMP assessment relevant to the "
         "scope of works"}};
    return rows;
}

QStringList safetyColumns() {
    QStringList columns;
    for (const SubPage& page : safety74())
        for (const Section& section : page.sections)
            for (const Question& question : section.questions) {
                columns << question.column;
                if (question.column == "I02")
                    columns << "I03";
            }
    return columns;
}

QStringList safety97Defaults() {
    return range("D", 1, 4) + range("I", 1, 3) + QStringList{"C01"} + range("SA", 1, 3) + range("SA", 5, 8) +
           QStringList{"SA10", "SA11", "WH04"} + range("HS", 1, 5) + range("T", 1, 4) + QStringList{"T04A"} +
           range("P", 1, 13) + range("E", 1, 3) + QStringList{"DEM01", "PP01", "PP02", "EM01"} + range("EM", 7, 10) +
           QStringList{"EM15"};
}

std::vector<std::vector<std::pair<QString, db::Value>>> resetsForType(int newType) {
    if (newType < Qos || newType > Safety97)
        return {};
    const auto all = [](const QStringList& columns, int value) {
        std::vector<std::pair<QString, db::Value>> group;
        for (const QString& column : columns)
            group.push_back({column, value});
        return group;
    };
    QStringList ratings;
    for (const Question& rating : characteristics())
        ratings << rating.column;
    std::vector<std::vector<std::pair<QString, db::Value>>> groups;
    if (newType != Completed)
        groups.push_back(all(ratings, Acceptable));
    groups.push_back(all(safetyColumns(), NotApplicable));
    if (newType != Qos)
        groups.push_back(all(range("QS", 1, 8), QosNotApplicable));
    groups.push_back(all(range("SWMS", 1, 19), Yes));
    if (newType == Safety97)
        groups.push_back(all(safety97Defaults(), Yes));
    return groups;
}

int typePage(int type) {
    switch (type) {
    case Qos: return QosPage;
    case Safety74: return Safety74Page;
    case Swms: return SwmsPage;
    case Safety97: return Safety97Page;
    default: return -1;
    }
}

QString typeText(const db::Value& type) {
    if (type.isNull())
        return {};
    static const char* const words[]{"QOS", "WIP", "Completed", "Invoice"};
    const qint64 code = type.integer();
    return code >= 0 && code < 4 ? words[code] : QString::number(code);
}

} // namespace audits
