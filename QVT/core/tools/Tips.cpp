#include "QVT/core/tools/Tips.h"

#include "QVT/images/Images.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextStream>
#include <map>

namespace {

/// The pictures of the styles, by their resource names, as the image module draws them.
const std::map<TGlyphStyle, std::pair<QString, QString>> glyphResources = {
    {TGlyphStyle::gsLightBulb, {"TIPICON_BULB", "info"}}, {TGlyphStyle::gsClown, {"TIPICON_CLOWN", "user"}},
    {TGlyphStyle::gsHelp, {"TIPICON_QUESTION", "help"}},  {TGlyphStyle::gsArrow, {"TIPICON_ARROW", "next"}},
    {TGlyphStyle::gsTorch, {"TIPICON_TORCH", "search"}},
};

/// The white pane with its frame, the glyph and the heading; the tip's label lies on it.
class TipPane : public QWidget {
public:
    TipPane(QIcon glyph, QWidget* parent) : QWidget(parent), glyph_(std::move(glyph)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPixmap bitmap(size());
        bitmap.fill(Qt::white);
        QPainter canvas(&bitmap);
        canvas.setPen(Qt::black);
        canvas.drawRect(0, 0, width() - 1, height() - 1);
        glyph_.paint(&canvas, 8, 8, 32, 32);
        QFont heading = font();
        heading.setBold(true);
        heading.setPointSize(heading.pointSize() + 2);
        canvas.setFont(heading);
        canvas.drawText(QPoint(48, 16 + QFontMetrics(heading).ascent()), "Did you know...");
        canvas.end();
        QPainter(this).drawPixmap(0, 0, bitmap);
    }

private:
    QIcon glyph_;
};

/// The window of one tip: its pane and the tip's label.
class TTipDialog : public QDialog {
public:
    TTipDialog()
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {}

    TipPane* PaintBox = nullptr;
    QLabel* TipLabel = nullptr;
};

} // namespace

TTips::~TTips() {
    delete dialog_;
}

void TTips::setGlyph(const QIcon& glyph) {
    if (glyph.isNull())
        return;
    glyph_ = glyph;
    GlyphStyle = TGlyphStyle::gsCustom;
}

QIcon TTips::glyphIcon() const {
    if (GlyphStyle == TGlyphStyle::gsCustom)
        return glyph_;
    return TdmImages::icon(glyphResources.at(GlyphStyle).second);
}

void TTips::setCurrentTip(int tip) {
    if (tip == currentTip_)
        return;
    currentTip_ = tip;
    if (!loading_ && currentTip_ > tips_.size() - 1)
        currentTip_ = 0;
    if (dialog_)
        tipLabel_->setText(currentTip_ >= 0 && currentTip_ < tips_.size() ? tips_[currentTip_] : QString());
}

void TTips::setTips(const QStringList& tips) {
    tips_ = tips;
    if (currentTip_ > tips_.size() - 1)
        currentTip_ = int(tips_.size()) - 1;
}

void TTips::loaded() {
    loading_ = false;
    LoadTips();
}

void TTips::LoadTips() {
    if (UseRegistry && !RegParentKey.trimmed().isEmpty() && !RegSubKey.trimmed().isEmpty())
        tips_ += iniSectionValues(RegParentKey, RegSubKey);
}

void TTips::ShowTip() {
    ShowDialog();
}

void TTips::ShowDialog() {
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    // A tip that is not there leaves no half-made window and says nothing; the next call starts afresh.
    if (currentTip_ >= 0 && currentTip_ >= tips_.size())
        return;
    auto* form = new TTipDialog;
    form->setObjectName("TDailyTip");
    form->setWindowTitle("Tip of the Day");
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setFont(QFont("Tahoma", 8));
    form->setFixedSize(337, 231);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    form->move(screen.left() + (screen.width() - form->width()) / 2,
               screen.top() + (screen.height() - form->height()) / 2);

    auto* bevel = new QFrame(form);
    bevel->setObjectName("Bevel");
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(8, 8, 321, 185);
    auto* pane = new TipPane(glyphIcon(), form);
    pane->setObjectName("PaintBox");
    pane->setGeometry(16, 16, 305, 169);
    form->PaintBox = pane;
    tipLabel_ = form->TipLabel = new QLabel(form);
    tipLabel_->setObjectName("TipLabel");
    tipLabel_->setGeometry(24, 72, 289, 105);
    tipLabel_->setStyleSheet("background: white");
    tipLabel_->setWordWrap(true);
    tipLabel_->setTextFormat(Qt::PlainText);
    tipLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tipLabel_->setText(currentTip_ >= 0 ? tips_[currentTip_] : QString());
    auto* check = new QCheckBox("&Show Tips on Startup", form);
    check->setObjectName("CheckBox");
    check->setGeometry(8, 203, 150, 17);
    check->setChecked(ShowOnStartup);
    QObject::connect(check, &QCheckBox::toggled, form, [this](bool on) { ShowOnStartup = on; });
    auto* next = new QPushButton("&Next Tip", form);
    next->setObjectName("NextButton");
    next->setGeometry(160, 200, 81, 23);
    QObject::connect(next, &QPushButton::clicked, form, [this] {
        setCurrentTip(currentTip_ + 1);
        if (OnNextTip)
            OnNextTip();
    });
    auto* close = new QPushButton("Close", form);
    close->setObjectName("CloseButton");
    close->setGeometry(248, 200, 81, 23);
    QObject::connect(close, &QPushButton::clicked, form, [this] { closeDialog(); });
    // Escape closes it as Close does, so that the user's choices are kept.
    QObject::connect(form, &QDialog::rejected, form, [this] {
        if (!dialog_)
            return;
        if (OnCloseDialog)
            OnCloseDialog();
        dialog_ = nullptr;
        tipLabel_ = nullptr;
    });

    dialog_ = form;
    form->show();
    next->setFocus();
}

void TTips::closeDialog() {
    if (OnCloseDialog)
        OnCloseDialog();
    // Forgotten first: closing it rejects it, which must not close it twice.
    const QPointer<QDialog> form = dialog_;
    dialog_ = nullptr;
    tipLabel_ = nullptr;
    if (form)
        form->close();
}

QStringList iniSectionValues(const QString& file, const QString& section) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList values;
    bool inSection = false;
    QTextStream lines(&source);
    while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.isEmpty() || line.startsWith(';'))
            continue;
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            values << line.mid(equals + 1).trimmed();
    }
    return values;
}
