// The tip of the day: a small window that shows one tip at a time, steps to the next and can be switched on for every
// start.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <functional>

class QDialog;
class QLabel;

/// The picture in the window's corner.
enum class TGlyphStyle { gsLightBulb, gsClown, gsHelp, gsArrow, gsTorch, gsCustom };

class TTips {
public:
    TTips() = default;
    TTips(const TTips&) = delete;
    TTips& operator=(const TTips&) = delete;
    ~TTips();

    /// -1: none. Past the last tip it wraps to the first, unless still loading.
    int CurrentTip() const { return currentTip_; }
    void setCurrentTip(int tip);
    /// Brings CurrentTip within the new list.
    void setTips(const QStringList& tips);
    const QStringList& Tips() const { return tips_; }
    bool ShowOnStartup = true;

    TGlyphStyle GlyphStyle = TGlyphStyle::gsLightBulb;
    const QIcon& Glyph() const { return glyph_; }
    /// A picture of one's own; an empty one changes nothing.
    void setGlyph(const QIcon& glyph);
    /// The picture that the window shows.
    QIcon glyphIcon() const;

    /// Where LoadTips reads: every value of section RegSubKey of the ini file RegParentKey, in the file's order.
    bool UseRegistry = false;
    QString RegParentKey;
    QString RegSubKey;
    void LoadTips();
    /// Ends loading: LoadTips runs when asked for.
    void loaded();

    std::function<void()> OnNextTip;
    /// Before the window goes; CurrentTip and ShowOnStartup are then as the user left them.
    std::function<void()> OnCloseDialog;

    /// Shows the current tip, or brings the open window to the front. With no such tip nothing appears.
    void ShowTip();
    QDialog* dialog() const { return dialog_; }

private:
    void ShowDialog();
    void closeDialog();

    QIcon glyph_;
    int currentTip_ = -1;
    QStringList tips_;
    bool loading_ = true;
    QPointer<QDialog> dialog_;
    QLabel* tipLabel_ = nullptr;
};

/// The values of one section of an ini file in the order that they stand there; none when it cannot be read.
QStringList iniSectionValues(const QString& file, const QString& section);
