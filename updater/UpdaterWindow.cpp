#include "updater/UpdaterWindow.h"

#include "lib/forms/About.h"
#include "lib/forms/Guard.h"
#include "lib/forms/Message.h"
#include "lib/platform/Deployment.h"
#include "lib/platform/Paths.h"
#include "lib/platform/SettingsStore.h"
#include "lib/platform/Shell.h"
#include "lib/platform/Updates.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString downloadDirKey = "FilePaths/DownLoadDir";

QString defaultDownloadDir() {
    return platform::documentsDir() + "/QVT/ImportData";
}

} // namespace

TSDIAppForm::TSDIAppForm() {
    // Whatever goes wrong is told in the log, where the user looks.
    formerHandler_ =
        forms::setExceptionHandler([this](const std::exception& error) { log(QString::fromUtf8(error.what())); });
    setWindowTitle("zorv Updater");
    setFixedSize(445, 620);
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);

    Edit1 = new QLineEdit;
    Button7 = new QPushButton("Save");
    Edit2 = new QLineEdit("proxy");
    Edit3 = new QLineEdit("9090");
    auto* settings = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(Edit1, 1);
    folderRow->addWidget(Button7);
    settings->addRow("Downloads Folder:", folderRow);
    auto* proxyRow = new QHBoxLayout;
    proxyRow->addWidget(Edit2, 3);
    proxyRow->addWidget(Edit3, 1);
    settings->addRow("Proxy Server/Port:", proxyRow);
    column->addLayout(settings);

    column->addWidget(new QLabel("Download progress.."));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    column->addWidget(ProgressBar1);
    Memo1 = new QPlainTextEdit;
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(Memo1, 1);

    auto* panel = new QGroupBox("QVT");
    auto* buttons = new QHBoxLayout(panel);
    Label1 = new QLabel("QVT Exe Available");
    Button1 = new QPushButton("Update QVT");
    Button4 = new QPushButton("Update Reports");
    buttons->addWidget(Label1, 1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button4);
    column->addWidget(panel);
    setCentralWidget(central);
    statusBar();

    QMenu* file = menuBar()->addMenu("&File");
    QAction* exit = file->addAction("E&xit", this, &QWidget::close);
    exit->setStatusTip("Close the updater");
    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("Quick Support", this, [this] { forms::guarded([this] { QuickSupport(); }); })
        ->setStatusTip("Start the remote-support client");
    help->addAction("&About...", this, [this] { About(); })->setStatusTip("About the updater");

    connect(Button1, &QPushButton::clicked, this, [this] { UpdateProgram("qvt", Button1); });
    connect(Button4, &QPushButton::clicked, this, [this] { UpdateProgram("qvtdll.so", Button4); });
    connect(Button7, &QPushButton::clicked, this, [this] { forms::guarded([this] { Save(); }); });

    Edit1->setText(platform::SettingsStore().text(downloadDirKey, defaultDownloadDir()));
    Memo1->clear();
    const platform::SettingsStore store;
    platform::UpdateRequest proxy;
    platform::useConfiguredProxy(proxy, store.text("FilePaths/ProxyServer", "proxy"),
                                 store.integer("FilePaths/ProxyPort", 9090));
    proxyHost_ = proxy.proxyHost;
    proxyPort_ = proxy.proxyPort;
    showInstalled();
}

TSDIAppForm::~TSDIAppForm() {
    forms::setExceptionHandler(formerHandler_);
}

void TSDIAppForm::showInstalled() {
    const QDir installation(platform::installationFolder());
    const bool main = QFileInfo(installation.filePath("qvt")).isFile();
    Label1->setText(main ? "QVT application is installed" : "QVT not installed");
    Button1->setEnabled(main);
    Button4->setEnabled(QFileInfo(installation.filePath("qvtdll.so")).isFile());
}

void TSDIAppForm::log(const QString& line) {
    Memo1->appendPlainText(line);
    Memo1->repaint();
}

void TSDIAppForm::UpdateProgram(const QString& FileName, QPushButton* pressed) {
    pressed->setEnabled(false);
    const auto restore = qScopeGuard([this, pressed] {
        pressed->setEnabled(true);
        ProgressBar1->setValue(0);
    });
    ProgressBar1->setValue(0);
    Memo1->clear();
    repaint();
    const QString folder = Edit1->text();
    try {
        log("Downloading " + FileName);
        platform::UpdateRequest request{FileName, folder, proxyHost_, proxyPort_,
                                        [this](int percent) { ProgressBar1->setValue(percent); }};
        platform::downloadRelease(request);
        log("Saving to file...");
        log(FileName + " saved...");
        log("Creating update command...");
        log("Executing update command...Prompt may need action");
        if (const auto installed = platform::installRelease(FileName, folder); !installed) {
            log("Application " + FileName + " not updated: " + installed.failure);
            return;
        }
        log("Update command executed...");
        log("Cleaning up...");
        log("Temp Files deleted...");
        log("Application " + FileName + " Updated...");
    } catch (const std::exception& error) {
        forms::handleException(error);
    }
}

void TSDIAppForm::Save() {
    bool numeric = false;
    const int port = Edit3->text().trimmed().toInt(&numeric);
    if (!numeric)
        throw std::runtime_error(
            ("Not saved: '" + Edit3->text() + "' is not a valid integer value for the proxy's port.").toStdString());
    platform::UpdateRequest proxy;
    platform::useConfiguredProxy(proxy, Edit2->text().trimmed(), port);
    proxyHost_ = proxy.proxyHost;
    proxyPort_ = proxy.proxyPort;
    platform::SettingsStore().setText(downloadDirKey, Edit1->text());
}

void TSDIAppForm::QuickSupport() {
    const QString client = platform::programFile(platform::deployment("Updates/SupportClient"));
    if (!QFileInfo(client).isFile()) {
        forms::showError("File Not Found", {"Quick Support application missing."});
        return;
    }
    if (const auto started = platform::startProgram(client); !started)
        forms::AppShowError(started.error);
}

void TSDIAppForm::About() {
    showUpdaterAbout(this);
}

void showUpdaterAbout(QWidget* parent) {
    const QString maker = platform::deployment("Web/Maker");
    forms::showAbout(
        {.caption = "About zorv Updater",
         .logo = platform::programFile("QVTLogo.gif"),
         .version = QCoreApplication::applicationVersion().isEmpty() ? "No version data saved in exe file."
                                                                     : QCoreApplication::applicationVersion(),
         .copyright = "Copyright (c) zorv. All rights reserved.",
         .linkText = QUrl(maker).host(),
         .linkHint = "click for zorv Website",
         .site = QUrl(maker + "/index.php?option=com_docman&Itemid=39&task=view_category&catid=15"
                              "&order=dmdate_published&ascdesc=DESC"),
         .info = "This program is licensed, not sold, under the terms of its licence agreement, and comes with no "
                 "warranty beyond what that agreement gives.",
         .warning = "Warning: this program is protected by copyright law. Unauthorised reproduction or distribution "
                    "of it, or of any part of it, may result in severe civil and criminal penalties.",
         .pictures =
             {{platform::programFile("ServicesLogo.gif"), "zorv", "click for zorv Website", QUrl(maker)},
              {{},
               "Database library",
               "click for IBObjects Website",
               QUrl(platform::deployment("Web/DatabaseLibrary"))},
              {{}, "Firebird", "click for Firebird Website", QUrl(platform::deployment("Web/DatabaseServer"))}}},
        parent);
}
