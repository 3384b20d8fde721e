// Opens the accounts department's comment window (TfrmAccountsFaxComment), of which there is one at a time.
#pragma once

#include <QtGlobal>

/// Who asks for the window: the main window's floats above the others, a job frame's is a tool window.
enum class CommentOpener { MainWindow, JobFrame };

/// Opens the window on a job. One that is open already is only raised: it keeps its job and its draft.
/// The main window and the accounts windows use Main->run(cmd::AccntsComment1Click), which asks their currentJob().
void openAccountsComment(qint64 jobId, CommentOpener opener = CommentOpener::JobFrame);

/// Serves that command, and lets the main window's F9 save the open window.
void installAccountsComment();
