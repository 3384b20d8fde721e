// The updater's one window: the download folder, the proxy, the log and a button for each program file.
#pragma once

#include "lib/forms/Guard.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TSDIAppForm : public QMainWindow {
public:
    TSDIAppForm();
    ~TSDIAppForm() override;

    /// Downloads one file of the release and has it installed; the pressed button and the progress bar come back on
    /// every way out.
    void UpdateProgram(const QString& FileName, QPushButton* pressed);
    void Save();
    void QuickSupport();
    void About();

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QProgressBar* ProgressBar1;
    QPlainTextEdit* Memo1;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button4;
    QPushButton* Button7;

private:
    void log(const QString& line);
    void showInstalled();

    forms::ExceptionHandler formerHandler_;
    QString proxyHost_;
    int proxyPort_ = 0;
};

/// The "About zorv Updater" window.
void showUpdaterAbout(QWidget* parent);
