#include "QVT/Program.h"

#include "QVT/accounts/Module.h"
#include "QVT/admin/Module.h"
#include "QVT/contractors/Module.h"
#include "QVT/core/AppException.h"
#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/core/spelling/LiveSpelling.h"
#include "QVT/core/startup/Splash.h"
#include "QVT/core/startup/StartUp.h"
#include "QVT/core/tools/Tools.h"
#include "QVT/dispatch/Module.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/Module.h"
#include "lib/db/Waiting.h"
#include "lib/forms/ServerWait.h"

namespace {

void installModules() {
    installBoard();
    installSpelling();
    installTools();
    installDispatch();
    installJobs();
    installContractors();
    installAccounts();
    installAdmin();
}

} // namespace

TProgram::TProgram(QStringList arguments)
    : arguments_(std::move(arguments)),
      formerHandler_(forms::setExceptionHandler(AppException)),
      store_(std::make_unique<TdmLocalStore>()) {
    QApplication::setApplicationName(arguments_.isEmpty() ? "QVT" : "QVT [New Callout]");
    QApplication::setApplicationVersion(QVT_VERSION);
    QApplication::setWindowIcon(TdmImages::applicationIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    db::setWaiter(forms::waitForServer);
}

TProgram::~TProgram() {
    main_.reset();
    store_.reset();
    db::setWaiter({});
    forms::setExceptionHandler(formerHandler_);
}

void TProgram::start() {
    forms::guarded([this] { DataModuleCreate(arguments_); });
    if (store_->ProgramEnding)
        return store_->endProgram();

    main_ = std::make_unique<TMain>();
    installModules();
    if (afterInstall)
        afterInstall();
    forms::guarded([this] { main_->FormCreate(); });
    if (store_->hasEnded())
        return;
    main_->setWindowState(windowState_);
    main_->show();
    forms::guarded([this] { main_->FormShow(); });
}

int TProgram::run() {
    std::optional<TSplash> splash;
    if (arguments_.isEmpty()) {
        splash.emplace().show();
        windowState_ = Qt::WindowMaximized;
        splash->repaint();
    }
    start();
    if (store_->hasEnded())
        return 0;
    store_->onEnd.connect([] { QApplication::exit(); });
    return QApplication::exec();
}
