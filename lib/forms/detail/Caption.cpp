#include "lib/forms/detail/Caption.h"

#include <QEvent>
#include <QPointer>
#include <QVariant>

namespace forms {
namespace {

constexpr char captionProperty[] = "forms.caption";

} // namespace

Caption::Caption(const QString& caption, QWidget* widget) {
    setTextFormat(Qt::PlainText);
    setBuddy(widget);
    setCaption(caption);
    widget->setProperty(captionProperty, QVariant::fromValue(QPointer<QObject>(this)));
    widget->installEventFilter(this);
    if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        hide();
    setEnabled(!widget->testAttribute(Qt::WA_ForceDisabled));
}

Caption* Caption::of(const QWidget* widget) {
    return static_cast<Caption*>(widget->property(captionProperty).value<QPointer<QObject>>().data());
}

void Caption::setCaption(const QString& caption) {
    // An ampersand before a letter marks the key; one between words is meant to be seen.
    setText(QString(caption).replace(" & ", " && "));
    buddy()->setAccessibleName(caption);
}

bool Caption::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::HideToParent)
        hide();
    else if (event->type() == QEvent::ShowToParent && parentWidget())
        show();
    else if (event->type() == QEvent::EnabledChange)
        setEnabled(!static_cast<QWidget*>(watched)->testAttribute(Qt::WA_ForceDisabled));
    return false;
}

} // namespace forms
