// The questions of the audit pages, and what a change of an audit's type resets. The window builds its answer rows
// from these tables; nothing here knows a widget.
#pragma once

#include "lib/db/Value.h"

#include <QString>
#include <vector>

namespace audits {

enum AuditType { Qos = 0, Safety74 = 1, Completed = 2, Invoice = 3, Swms = 4, Safety97 = 5 };

/// One answer row bound to a column; an empty text is a row without a question.
struct Question {
    QString column;
    QString text;
};
struct Section {
    QString heading; ///< empty: none
    std::vector<Question> questions;
};
struct SubPage {
    QString caption;
    std::vector<Section> sections;
    QString note; ///< under the questions
    bool unboundRowFirst = false;
};

/// The six ratings of the "Characteristics" group, in their order, with the window's captions.
const std::vector<Question>& characteristics();
/// The wizard's shorter captions of the same six.
const std::vector<Question>& wizardCharacteristics();
const std::vector<SubPage>& safety74();
const std::vector<SubPage>& safety97();
const std::vector<Question>& qosQuestions();
const std::vector<Question>& swmsQuestions();

/// Every column of the safety set, in the table's order; among them I03, which no page asks.
QStringList safetyColumns();
/// What the change to type 5 answers "Yes".
QStringList safety97Defaults();

/// What changing an audit to `newType` writes, one group after the other, each to be posted on its own. Nothing for
/// a type outside 0 to 5. Notes, dates, the auditor and the two flags are never among them.
std::vector<std::vector<std::pair<QString, db::Value>>> resetsForType(int newType);

/// Page numbers of the page control; the type pages are shown for one type each.
enum AuditPage { GeneralPage = 0, Safety74Page = 5, QosPage = 6, Safety97Page = 8, SwmsPage = 9 };
/// The type page that `type` shows, or -1.
int typePage(int type);

/// "QOS", "WIP", "Completed", "Invoice", else the digits: the audit details report's words.
QString typeText(const db::Value& type);

} // namespace audits
