// For long runs on the main thread: keeps the windows painted, and shows how far the run has got.
//
//     forms::Progress progress("Export", "Writing invoices", invoices.count());
//     for (const db::Row& invoice : invoices.rows()) {
//         write(invoice);
//         progress.step();
//     }
#pragma once

#include "lib/forms/Guard.h"

#include <QElapsedTimer>
#include <memory>

class QLabel;
class QProgressBar;

namespace forms {

/// Paints what needs painting, some twenty times a second at most. Keys and clicks wait until the run is over, and
/// so do timers; calls queued by later() or by other threads do run.
void keepPainting();

/// The hourglass and, once the run has lasted long enough to need it, a small window with "n of m".
class Progress {
public:
    Progress(const QString& caption, const QString& text, int total);
    ~Progress();

    void step() { setDone(done_ + 1); }
    void setDone(int done);
    void setText(const QString& text);

    /// Adds a Cancel button, and keeps the other windows from keys and clicks while it shows.
    void offerCancel();
    /// Between steps: lets a click on Cancel through, and tells whether there has been one.
    bool cancelled();

private:
    BusyCursor busy_;
    std::unique_ptr<QWidget> window_;
    QLabel* text_;
    QProgressBar* bar_;
    QElapsedTimer running_;
    int done_ = 0;
    bool cancelled_ = false;
};

} // namespace forms
