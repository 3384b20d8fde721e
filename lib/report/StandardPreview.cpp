#include "lib/report/StandardPreview.h"

#include "lib/forms/Menu.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/platform/Shell.h"
#include "lib/report/Error.h"
#include "lib/report/Files.h"
#include "lib/report/PageView.h"
#include "lib/report/Printing.h"

#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

struct Format {
    QString filter;
    QString extension;
    void (*write)(const Document&, const QString& path, const FileInfo&);
};

const QList<Format> formats{{"Acrobat Documents (*.pdf)", ".pdf", writePdf},
                            {"Word Document (*.rtf)", ".rtf", writeRtf},
                            {"Excel Document (*.xlsx)", ".xlsx", writeXlsx}};

} // namespace

TQRStandardPreview::TQRStandardPreview(Options options)
    : Dialog("Report Preview"), options_(std::move(options)), view_(new PageView) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(view_, 1);
    layout->addWidget(buildStatusBar());

    view_->changed.connect(this, [this] { showState(); });
    forms::onKeyDown(this, [this](const QKeyEvent& key) { return view_->handleKey(key); });
    view_->setFocus();
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    stayOnTop();
    resize(1000, 700);
    setWindowState(Qt::WindowMaximized);
}

TQRStandardPreview::~TQRStandardPreview() = default;

void TQRStandardPreview::FormShow() {
    // A desktop that does not maximise dialogs would leave the window at its own size, too narrow for its tool bar.
    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

QToolBar* TQRStandardPreview::buildToolBar() {
    auto* bar = new QToolBar;
    auto* zooms = new QActionGroup(this);
    zooms->addAction(addButton(bar, "page-whole", "Zoom to fit", [this] { view_->zoomToFit(); }));
    zooms->addAction(addButton(bar, "page-width", "Zoom to width", [this] { view_->zoomToWidth(); }));
    zooms->addAction(addButton(bar, {}, "100%", [this] { view_->zoomTo(100); }));
    for (QAction* zoom : zooms->actions())
        zoom->setCheckable(true);
    zooms->actions().at(int(view_->zoom()))->setChecked(true);
    bar->addSeparator();
    whenFinished_ << addButton(bar, "first", "First page", [this] { view_->firstPage(); })
                  << addButton(bar, "prior", "Previous page", [this] { view_->previousPage(); })
                  << addButton(bar, "next", "Next page", [this] { view_->nextPage(); })
                  << addButton(bar, "last", "Last page", [this] { view_->lastPage(); });
    bar->addSeparator();
    addButton(bar, "copy", "Copy page to clipboard", [this] { view_->copyPage(); });
    whenFinished_ << addButton(bar, "mail", "Email this Report", [this] { email(); });
    bar->addSeparator();
    whenFinished_ << addButton(bar, "preferences", "Printer setup", [this] { setUpPrinter(); })
                  << addButton(bar, "print", "Print", [this] { printPages(); });
    bar->addSeparator();
    whenFinished_ << addButton(bar, "open", "Load report", [this] { load(); })
                  << addButton(bar, "save", "Save report", [this] { save(); });
    bar->addSeparator();
    cancelButton_ = addButton(bar, "cancel", "Cancel", [this] { cancelled_ = true; });
    addButton(bar, {}, "&Close", [this] { closeWith(forms::mrOk); })->setShortcut(QKeySequence("Alt+C"));
    return bar;
}

QAction* TQRStandardPreview::addButton(QToolBar* bar, const QString& icon, const QString& hint, forms::Handler click) {
    QAction* action = bar->addAction(options_.icon && !icon.isEmpty() ? options_.icon(icon) : QIcon(), hint);
    bar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    forms::on(action, &QAction::triggered, this, std::move(click));
    return action;
}

QWidget* TQRStandardPreview::buildStatusBar() {
    auto* bar = new QStatusBar;
    for (const auto& [panel, width] : {std::pair(&progressPanel_, 50), {&pagePanel_, 140}, {&titlePanel_, 0}}) {
        *panel = new QLabel;
        (*panel)->setTextFormat(Qt::PlainText);
        (*panel)->setMinimumWidth(width);
        bar->addWidget(*panel, width == 0);
    }
    return bar;
}

void TQRStandardPreview::showTitle(const QString& title) {
    setWindowTitle("Report Preview : " + title);
    titlePanel_->setText(title);
    showState();
}

void TQRStandardPreview::showState() {
    pagePanel_->setText(QString("Page %1 of %2").arg(view_->pageNumber()).arg(view_->pageCount()));
    cancelButton_->setEnabled(generating_ && view_->pageCount() > 0);
    for (QAction* action : std::as_const(whenFinished_))
        action->setEnabled(!generating_);
}

void TQRStandardPreview::preview(Document pages) {
    view_->setDocument(std::move(pages));
    showTitle(view_->document().title);
    showModal();
}

void TQRStandardPreview::preview(Report& form) {
    std::exception_ptr failure;
    generating_ = true;
    showTitle(form.title);
    forms::later(this, [&] {
        try {
            generate(form);
        } catch (...) {
            failure = std::current_exception();
            closeWith(forms::mrAbort);
        }
    });
    showModal();
    if (failure)
        std::rethrow_exception(failure);
}

void TQRStandardPreview::generate(Report& form) {
    const auto finish = qScopeGuard([this] {
        generating_ = false;
        progressPanel_->clear();
        showState();
    });
    sincePainted_.start();
    Document pages = form.prepare([this](const Document& soFar, int percent) { return pageAvailable(soFar, percent); });
    const int page = view_->pageNumber();
    view_->setDocument(std::move(pages));
    view_->goToPage(page);
}

bool TQRStandardPreview::pageAvailable(const Document& soFar, int percent) {
    if (percent >= shownPercent_ + 5) {
        shownPercent_ = percent;
        progressPanel_->setText(percent < 100 ? QString("%1%").arg(percent) : QString());
    }
    if (sincePainted_.hasExpired(100)) {
        view_->addPagesFrom(soFar);
        // No timer may start other work on the data that the form is reading.
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        sincePainted_.restart();
    }
    return !cancelled_;
}

QPrinter& TQRStandardPreview::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TQRStandardPreview::setUpPrinter() {
    QPrintDialog dialog(&printer(), this);
    dialog.setWindowTitle("Printer setup");
    dialog.setMinMax(1, std::max(1, view_->pageCount()));
    forms::runModal(dialog);
}

void TQRStandardPreview::printPages() {
    const forms::BusyCursor busy;
    if (const PrintResult printed = print(view_->document(), printer()); !printed)
        throw Error(printed.error);
    printed_ = true;
}

void TQRStandardPreview::load() {
    const auto path = forms::promptOpenFile("Load report", options_.folder, "QuickReport file (*.QRP *.qrp)");
    if (!path)
        return;
    if (!QFile::exists(*path))
        return forms::showMessage("File does not exist");
    try {
        view_->setDocument(loadPrepared(*path));
    } catch (const Error& error) {
        return forms::showError("Load report", {error.what()});
    }
    showTitle(view_->document().title);
}

QString TQRStandardPreview::askForFile() {
    QStringList filters;
    for (const Format& format : formats)
        filters << format.filter;
    QFileDialog dialog(this, "QVT Application Save as", options_.folder);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.at(format_));
    if (forms::runModal(dialog) != QDialog::Accepted)
        return {};
    format_ = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
    const QString path = dialog.selectedFiles().value(0);
    const QString& extension = formats.at(format_).extension;
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

void TQRStandardPreview::exportTo(const QString& path) const {
    const forms::BusyCursor busy;
    formats.at(format_).write(view_->document(), path,
                              {.author = "Tenvu Services", .creator = platform::deployment("Web/Maker")});
}

void TQRStandardPreview::save() {
    const QString path = askForFile();
    if (path.isEmpty())
        return;
    if (platform::isFileInUse(path))
        return forms::showMessage("File In Use - nothing saved");
    exportTo(path);
}

void TQRStandardPreview::email() {
    showNormal(); // or it would cover the mail client
    const QString path = askForFile();
    if (path.isEmpty())
        return;
    exportTo(path);
    const QStringList body{"Please find enclosed report for ", "", "Regards ", options_.userName};
    const platform::Launched opened =
        platform::composeMail({.subject = "QVT Report", .body = body.join("\r\n"), .attachments = {path}});
    if (!opened)
        forms::showError("Email this Report",
                         {"The mail client could not be started.", opened.error, "The report was saved as " + path});
}

} // namespace report
