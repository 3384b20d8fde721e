// What the job frame and its compact twin are both made of.
#pragma once

#include "QVT/jobs/frames/JobData.h"
#include "lib/forms/Layout.h"

enum class FrameSize { Full, Compact };

inline const QString DayFormat = QStringLiteral("dd.MM.yyyy");
inline const QString MinuteFormat = QStringLiteral("dd.MM.yyyy HH:mm");

/// A field that only shows its column, on that background; the Tab key passes it by.
forms::Control<forms::Edit> shownField(const QString& caption, const QString& column, const QColor& background = {});

/// The comment list with the selected comment's text.
forms::Item commentsPage(TJobData& data, FrameSize size);

/// The client's two reference numbers, each under the name that the job's portfolio has for it.
forms::Control<forms::Edit> orderNumberField(db::DataSet& job);
forms::Control<forms::Edit> eventNumberField(db::DataSet& job);

/// Whether the job's contractor, client, site and status are the accounts' now and this session is not theirs: its
/// invoice is in. The server refuses the change as well.
bool heldByAccounts(const db::DataSet& job);

/// Whether the job's call, response, trade, work order and attendance stand as recorded for this session, as the server
/// keeps them for the statistics: the job is finalised, or its invoice is in and the session is not the accounts'.
bool recordStands(const db::DataSet& job);

/// Whether what the checker saw stands for this session: the invoice has been checked and the session is not accounts'.
bool checkedByAccounts(const db::DataSet& job);

/// "Compl'd:", whose keys also record who completed the job. The full frame shows the time too, and clearing the field
/// there opens the job again.
forms::Control<forms::Edit> completionField(db::DataSet& job, FrameSize size);

/// Page Up and Page Down turn the pages, round and round, while the focus is within `window`.
void pageKeysTurn(QWidget* window, QTabWidget* pages);
