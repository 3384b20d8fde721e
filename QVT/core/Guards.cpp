#include "QVT/core/Guards.h"

#include "QVT/core/BoardPanel.h"
#include "QVT/core/Main.h"
#include "lib/forms/Message.h"

using namespace forms;

void requireConnection() {
    if (!dmLocalStore->SessionConnected)
        refuse({"No Connection",
                Kind::Information,
                {"No connection is current. Please connect", "via the Preferences dialog or exit the application."},
                {{mrOk, "Ok"}}});
}

void refuseWhileCallout() {
    if (Main->isShowing(Panel::Callout))
        refuse({"Job Callout",
                Kind::Information,
                {"A New Job Callout is pending. Either complete ", "the validation and save or cancel with Shift-F6."},
                {{mrOk, "Ok"}}});
}

void refuseWhileSaving() {
    if (Main->SavingEdits)
        refuse({"Auto Saving", Kind::Warning, {"Auto-saving, please try again"}});
}

AutoSaveSuspended::AutoSaveSuspended() {
    Main->suspendAutoSave();
}

AutoSaveSuspended::~AutoSaveSuspended() {
    Main->resumeAutoSave();
}

ModalDetail::ModalDetail() : before_(std::exchange(Main->ModalDetailShowing, true)) {}

ModalDetail::~ModalDetail() {
    Main->ModalDetailShowing = before_;
}

BoardEventsPaused::BoardEventsPaused() {
    Main->board().PauseBoardEvents();
}

BoardEventsPaused::~BoardEventsPaused() {
    guarded([] { Main->board().ResumeBoardEvents(); });
}

ModalResult showDetailWindow(Dialog& window) {
    const BoardEventsPaused paused;
    const ModalDetail showing;
    return window.showModal();
}
