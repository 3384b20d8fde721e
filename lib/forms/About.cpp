#include "lib/forms/About.h"

#include "lib/forms/Dialog.h"
#include "lib/platform/Shell.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace forms {

namespace {

/// A label that opens an address when clicked.
class Clickable : public QLabel {
public:
    Clickable(const QString& text, QUrl address, std::function<void()> followed)
        : QLabel(text), address_(std::move(address)), followed_(std::move(followed)) {
        setCursor(Qt::PointingHandCursor);
    }

    std::function<void(bool over)> hovered;

protected:
    void mousePressEvent(QMouseEvent*) override {
        platform::openUrl(address_);
        followed_();
    }
    void enterEvent(QEnterEvent*) override {
        if (hovered)
            hovered(true);
    }
    void leaveEvent(QEvent*) override {
        if (hovered)
            hovered(false);
    }

private:
    QUrl address_;
    std::function<void()> followed_;
};

void paintText(QLabel* label, const QColor& colour) {
    label->setStyleSheet("color: " + colour.name() + "; text-decoration: underline;");
}

} // namespace

void showAbout(const AboutFacts& facts, QWidget* parent) {
    Dialog box(facts.caption, parent);
    box.setObjectName("AboutBox");
    box.setFixedSize(340, 407);
    auto* outer = new QVBoxLayout(&box);
    outer->setContentsMargins(4, 3, 4, 6);
    auto* panel = new QFrame;
    panel->setObjectName("MainPanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet("#MainPanel { background: white; }");
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(4);

    auto* logo = new QLabel;
    if (QPixmap picture(facts.logo); !picture.isNull())
        logo->setPixmap(picture.scaled(206, 52, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(logo);

    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel("Version"));
    auto* version = new QLabel(facts.version);
    version->setObjectName("VersionNumber");
    versionRow->addWidget(version, 1);
    column->addLayout(versionRow);

    auto* copyright = new QLabel(facts.copyright);
    copyright->setStyleSheet("font-weight: bold; color: black;");
    copyright->setWordWrap(true);
    column->addWidget(copyright);

    QColor normal = QApplication::palette().color(QPalette::Link);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(new QLabel("Check software updates at"));
    Clickable* link = nullptr;
    const auto followed = [&normal, &link] {
        normal = visitedLinkColour;
        paintText(link, normal);
        link->unsetCursor();
    };
    link = new Clickable(facts.linkText, facts.site, followed);
    link->setObjectName("InternetLinkLabel");
    link->setToolTip(facts.linkHint);
    link->hovered = [&normal, &link](bool over) { paintText(link, over ? hoverLinkColour : normal); };
    paintText(link, normal);
    linkRow->addWidget(link, 1);
    column->addLayout(linkRow);

    for (const QString& text : {facts.info, facts.warning}) {
        auto* notice = new QLabel(text);
        notice->setWordWrap(true);
        if (text == facts.warning)
            notice->setStyleSheet("font-family: Arial; font-size: 7pt;");
        column->addWidget(notice);
    }
    column->addStretch();

    // The first picture is the banner across the box; the others stand side by side below it.
    auto* pictures = new QHBoxLayout;
    bool banner = true;
    for (const AboutLink& each : facts.pictures) {
        auto* picture = new Clickable(each.caption, each.address, followed);
        picture->setToolTip(each.hint);
        if (QPixmap image(each.picture); !each.picture.isEmpty() && !image.isNull())
            picture->setPixmap(image.scaled(312, 59, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else {
            picture->setFrameStyle(QFrame::Box);
            picture->setAlignment(Qt::AlignCenter);
            picture->setMinimumHeight(40);
            picture->setStyleSheet("font-weight: bold; color: #1c3d6e;");
        }
        if (banner)
            column->addWidget(picture, 0, Qt::AlignHCenter);
        else
            pictures->addWidget(picture);
        banner = false;
    }
    column->addLayout(pictures);
    outer->addWidget(panel, 1);

    auto* ok = new QPushButton("OK");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, [&box] { box.closeWith(mrOk); });
    outer->addWidget(ok, 0, Qt::AlignRight);
    box.showModal();
}

} // namespace forms
