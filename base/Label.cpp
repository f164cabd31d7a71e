/*
 * Shows a label's text in chosen colours by filtering its paint events and drawing in the label's
 * place. The setters hand their edit to Change, which runs it on the object's own thread and then
 * requests a repaint; that repaint comes back through eventFilter to Paint. The label keeps the
 * text and this object keeps the colours, which need no lock because setting and painting share
 * that thread.
 */
#include "base/Label.h"

#include "platform/DialogTemplate.h"
#include "platform/UiThread.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QThread>

#include <utility>

CLabel::CLabel() = default;

CLabel::~CLabel()
{
    if (control_)
        control_->removeEventFilter(this);
}

BOOL CLabel::SubclassDlgItem(int id, QWidget* parent)
{
    return parent ? SubclassWindow(qobject_cast<QLabel*>(platform::FindControl(parent, id)))
                  : FALSE;
}

BOOL CLabel::SubclassWindow(QLabel* label)
{
    // control_ turns null when the label is destroyed, so another one can be attached after that.
    if (!label || control_)
        return FALSE;
    control_ = label;
    label->installEventFilter(this);
    label->update();
    return TRUE;
}

template <class F>
void CLabel::Change(F&& change)
{
    auto apply = [this, change = std::forward<F>(change)]() mutable {
        change();
        if (QLabel* label = GetLabel())
            label->update();
    };
    if (QThread::currentThread() == thread())
        apply();
    else
        // Through the platform's hand-over, which ThreadSanitizer sees (Qt's own queue it cannot);
        // dropped when the control has gone.
        platform::PostToThread(thread(), [self = QPointer<CLabel>(this), apply]() mutable {
            if (self)
                apply();
        });
}

CLabel& CLabel::SetText(const QString& text)
{
    Change([this, text] {
        if (QLabel* label = GetLabel())
            label->setText(text);
    });
    return *this;
}

CLabel& CLabel::SetTextColor(COLORREF colour)
{
    Change([this, colour] { textColour_ = colour; });
    return *this;
}

CLabel& CLabel::SetBkColor(COLORREF colour)
{
    Change([this, colour] { backColour_ = colour; });
    return *this;
}

bool CLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_.data() || event->type() != QEvent::Paint || !GetLabel())
        return false;
    // Returning true keeps the label's own paint code from running, which would draw the text
    // again in the palette colour.
    Paint();
    return true;
}

void CLabel::Paint()
{
    QLabel* label = GetLabel();
    QPainter p(label);
    const QRect area = label->contentsRect();
    // The fill covers the whole widget, while the text stays inside the contents rectangle less
    // the margin.
    if (backColour_)
        p.fillRect(label->rect(), colorref::ToQColor(*backColour_));
    p.setFont(label->font());
    p.setPen(textColour_ ? colorref::ToQColor(*textColour_)
                         : label->palette().color(label->foregroundRole()));
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const int margin = label->margin();
    p.drawText(area.adjusted(margin, margin, -margin, -margin), flags, label->text());
}
