/*
 * Paints a needle meter in place of a widget's own drawing. Attaching installs an event filter on
 * the control; the filter swallows each paint event and calls Draw instead. The setters go through
 * Change, which stores the new values on the meter's own thread and then asks for a repaint. Draw
 * scales everything from the shorter side of the rectangle, and places ticks and needle by the
 * same angle formula.
 */
#include "base/3DMeterCtrl.h"

#include "base/MemDC.h"
#include "platform/DialogTemplate.h"
#include "platform/UiThread.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The scale runs clockwise over 270 degrees, from lower left to lower right through the top.
constexpr double kStartDegrees = 225.0;
// Angles fall as values rise, so the scale ends at 225 - 270 = -45 degrees.
constexpr double kSweepDegrees = 270.0;
constexpr int kMajorDivisions = 5;
constexpr int kMinorPerMajor = 5;
const QColor kNeedleColour(200, 0, 0);

// Angles are counter-clockwise from the right. The sine is subtracted because y grows downwards:
// centre (100, 100), radius 50 and 90 degrees give (100, 50).
QPointF OnCircle(const QPointF& centre, double radius, double degrees)
{
    const double r = degrees * M_PI / 180.0;
    return {centre.x() + radius * std::cos(r), centre.y() - radius * std::sin(r)};
}

} // namespace

C3DMeterCtrl::C3DMeterCtrl() = default;

C3DMeterCtrl::~C3DMeterCtrl()
{
    // The guarded pointer is null when the control was destroyed before the meter.
    if (control_)
        control_->removeEventFilter(this);
}

BOOL C3DMeterCtrl::SubclassDlgItem(int id, QWidget* parent)
{
    return parent ? SubclassWindow(platform::FindControl(parent, id)) : FALSE;
}

BOOL C3DMeterCtrl::SubclassWindow(QWidget* control)
{
    // A meter serves one control: a second attach is refused while the first control lives.
    if (!control || control_)
        return FALSE;
    control_ = control;
    control->installEventFilter(this);
    control->update();
    return TRUE;
}

template <class F>
void C3DMeterCtrl::Change(F&& change)
{
    // The change may run after the setter has returned, so the setters capture their arguments by
    // value.
    auto apply = [this, change = std::forward<F>(change)]() mutable {
        change();
        if (QWidget* control = GetControl())
            control->update();
    };
    if (QThread::currentThread() == thread())
        apply();
    else
        // Through the platform's hand-over, which ThreadSanitizer sees (Qt's own queue it cannot);
        // dropped when the control has gone.
        platform::PostToThread(thread(), [self = QPointer<C3DMeterCtrl>(this), apply]() mutable {
            if (self)
                apply();
        });
}

void C3DMeterCtrl::SetUnits(const QString& units)
{
    Change([this, units] { units_ = units; });
}

void C3DMeterCtrl::SetRange(double minimum, double maximum)
{
    // Both ends change in one step, so no repaint can mix a new minimum with an old maximum.
    Change([this, minimum, maximum] {
        minimum_ = minimum;
        maximum_ = maximum;
    });
}

void C3DMeterCtrl::UpdateNeedle(double value)
{
    Change([this, value] { value_ = value; });
}

bool C3DMeterCtrl::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* control = GetControl();
    if (watched != control_.data() || event->type() != QEvent::Paint || !control)
        return false;
    QPainter painter(control);
    Draw(painter, control->rect());
    // True ends the event here; otherwise the control would paint itself over the meter.
    return true;
}

void C3DMeterCtrl::Draw(QPainter& target, const QRect& rect) const
{
    CMemDC dc(target, rect);
    QPainter& p = dc.GetDC();
    p.fillRect(rect, QColor(212, 208, 200));

    const double side = std::min(rect.width(), rect.height());
    // Under 8 pixels only the background is filled.
    if (side < 8)
        return;
    const QPointF centre = QRectF(rect).center();
    const double radius = side / 2.0 - 2.0;

    // Bezel and face, lit from the upper left.
    QRadialGradient bezel(centre - QPointF(radius / 3, radius / 3), radius * 1.6);
    bezel.setColorAt(0.0, QColor(250, 250, 250));
    bezel.setColorAt(1.0, QColor(90, 90, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawEllipse(centre, radius, radius);
    const double face = radius * 0.9;
    QRadialGradient faceShade(centre + QPointF(face / 4, face / 4), face * 1.4);
    faceShade.setColorAt(0.0, QColor(255, 255, 245));
    faceShade.setColorAt(1.0, QColor(200, 200, 190));
    p.setBrush(faceShade);
    p.drawEllipse(centre, face, face);

    // Ticks and scale numbers.
    const double span = maximum_ - minimum_;
    QFont font = p.font();
    font.setPixelSize(std::max(6, int(face * 0.12)));
    p.setFont(font);
    // Both ends are included: 26 ticks, of which 6 are numbered.
    for (int i = 0; i <= kMajorDivisions * kMinorPerMajor; ++i) {
        const bool major = i % kMinorPerMajor == 0;
        const double degrees =
            kStartDegrees - kSweepDegrees * i / double(kMajorDivisions * kMinorPerMajor);
        p.setPen(QPen(Qt::black, major ? 2.0 : 1.0));
        p.drawLine(OnCircle(centre, face * 0.92, degrees),
                   OnCircle(centre, face * (major ? 0.78 : 0.85), degrees));
        if (!major)
            continue;
        // With a range of 0 to 100, tick 15 of 25 stands at 225 - 162 = 63 degrees and reads 60.
        const double tickValue = minimum_ + span * i / double(kMajorDivisions * kMinorPerMajor);
        const QPointF at = OnCircle(centre, face * 0.62, degrees);
        const QRectF box(at.x() - face * 0.25, at.y() - face * 0.1, face * 0.5, face * 0.2);
        p.drawText(box, Qt::AlignCenter, QString::number(tickValue, 'g', 4));
    }

    // Units below the hub.
    p.setPen(Qt::black);
    const QRectF unitsBox(centre.x() - face * 0.5, centre.y() + face * 0.3, face, face * 0.25);
    p.drawText(unitsBox, Qt::AlignCenter, units_);

    // The needle stays on the scale whatever the value; a range of no width shows its start.
    double fraction = span != 0.0 && std::isfinite(value_) ? (value_ - minimum_) / span : 0.0;
    // On a range of 0 to 100, 25 gives 0.25 and an angle of 157.5 degrees, while 150 gives 1.5 and
    // is held at 1, the end of the scale. A minimum above the maximum works too, since both
    // differences change sign.
    fraction = std::clamp(fraction, 0.0, 1.0);
    const double degrees = kStartDegrees - kSweepDegrees * fraction;
    p.setPen(QPen(kNeedleColour, std::max(2.0, face * 0.03), Qt::SolidLine, Qt::RoundCap));
    // The line starts a little behind the hub, on the side opposite the tip.
    p.drawLine(OnCircle(centre, face * 0.12, degrees + 180.0),
               OnCircle(centre, face * 0.85, degrees));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    // Drawn last, so the hub covers the needle where it crosses the centre.
    p.drawEllipse(centre, face * 0.07, face * 0.07);
}
