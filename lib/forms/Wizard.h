// A dialog that leads through pages: a heading, the page, and Back, Next, Finish and Cancel.
//
//     setCaptions({.finish = "OK"});
//     addPage("Description", Form{...}).subHeading("Enter the number and amount.").validate([this] { ... });
//     addPage("Notes", memo("", "NOTES")).skipWhen([this] { return !wantsNotes; });
//     onFinish([this] { CompleteWizard(); });
#pragma once

#include "lib/forms/Dialog.h"
#include "lib/forms/Layout.h"

#include <deque>

class QStackedWidget;

namespace forms {

class WizardPage {
public:
    WizardPage& subHeading(const QString& text);
    /// Asked by Next and by Finish, and tells the user itself what is wrong.
    WizardPage& validate(std::function<bool()> isComplete);
    /// Runs each time the page comes to the front, after its first field has been given the focus.
    WizardPage& onEnter(Handler handler);
    WizardPage& skipWhen(std::function<bool()> test);

private:
    friend class Wizard;
    bool isSkipped() const { return skip_ && skip_(); }

    QString heading_;
    QString subHeading_;
    std::function<bool()> isComplete_;
    Handler onEnter_;
    std::function<bool()> skip_;
};

/// Enter presses Finish whenever that is enabled, else Next. A wizard of one page has no Back and Next.
class Wizard : public Dialog {
public:
    struct Captions {
        QString back = "<< &Back";
        QString next = "&Next >>";
        QString finish = "Finish";
        QString cancel = "Cancel";
    };

    explicit Wizard(const QString& caption, QWidget* parent = nullptr);

    WizardPage& addPage(const QString& heading, Item content);
    void setCaptions(const Captions& captions);
    /// Finish works on every page, not only on the last.
    void allowEarlyFinish();
    /// Adds a "&Help" button.
    void onHelp(Handler help);
    /// Runs when every page that is not skipped is complete. The wizard then closes with mrOk, unless `finish` throws
    /// or has closed it.
    void onFinish(Handler finish);

    /// Pages count from 0.
    int currentPage() const;
    void showPage(int index);
    /// Asks the pages' skipWhen() again.
    void updateButtons();

    void setVisible(bool visible) override;

private:
    /// The nearest page in that direction that is not skipped; -1 when there is none.
    int neighbour(int direction) const;
    bool isComplete(int index);
    void goNext();
    void finish();

    std::deque<WizardPage> pages_;
    QStackedWidget* stack_;
    QLabel* heading_ = nullptr;
    QLabel* subHeading_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* finish_ = nullptr;
    QPushButton* cancel_ = nullptr;
    Handler onHelp_;
    Handler onFinish_;
    bool earlyFinish_ = false;
    bool started_ = false;
};

} // namespace forms
