// Inside the library: the label beside a widget. It hides, shows and greys with the widget.
#pragma once

#include <QLabel>

namespace forms {

class Caption : public QLabel {
public:
    Caption(const QString& caption, QWidget* widget);

    /// Null when the widget has none.
    static Caption* of(const QWidget* widget);
    void setCaption(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace forms
