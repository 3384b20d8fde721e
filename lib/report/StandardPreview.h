// The window in which a report is looked at, printed, saved or handed to the mail client.
#pragma once

#include "lib/forms/Dialog.h"
#include "lib/report/Report.h"

#include <QElapsedTimer>
#include <QIcon>

class QLabel;
class QPrinter;
class QToolBar;

namespace report {

class PageView;

class TQRStandardPreview : public forms::Dialog {
public:
    struct Options {
        QString folder;   ///< where the file dialogs start
        QString userName; ///< signs the e-mail
        std::function<QIcon(const QString& name)> icon;
    };

    explicit TQRStandardPreview(Options options);
    ~TQRStandardPreview() override;

    // Both return when the window has been closed.
    /// Shows the pages as they are prepared. What the form throws closes the window and is passed on.
    void preview(Report& form);
    void preview(Document pages);
    /// The user has printed the pages from the window.
    bool hasPrinted() const { return printed_; }

protected:
    bool FormCloseQuery() override { return !generating_; }
    void FormShow() override;

private:
    QToolBar* buildToolBar();
    QAction* addButton(QToolBar* bar, const QString& icon, const QString& hint, forms::Handler click);
    QWidget* buildStatusBar();
    void showTitle(const QString& title);
    void showState();

    void generate(Report& form);
    bool pageAvailable(const Document& soFar, int percent);

    QPrinter& printer();
    void setUpPrinter();
    void printPages();
    void load();
    void save();
    void email();
    /// Asks for a file's name and, by the dialog's filter, its format; empty when cancelled.
    QString askForFile();
    void exportTo(const QString& path) const;

    Options options_;
    PageView* view_;
    QLabel* progressPanel_ = nullptr;
    QLabel* pagePanel_ = nullptr;
    QLabel* titlePanel_ = nullptr;
    QAction* cancelButton_ = nullptr;
    QList<QAction*> whenFinished_;
    std::unique_ptr<QPrinter> printer_;
    qsizetype format_ = 0;

    bool generating_ = false;
    bool cancelled_ = false;
    bool printed_ = false;
    int shownPercent_ = 0;
    QElapsedTimer sincePainted_;
};

} // namespace report
