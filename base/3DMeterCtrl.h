#pragma once

// A round needle meter drawn on a static control of a dialog: a scale from the minimum (lower
// left) through the middle (top) to the maximum (lower right), the needle at the value and the
// units below the hub. A page keeps it as a member and attaches it to the control.

#include "platform/WinTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QPainter;
class QRect;
#include <QWidget>

class C3DMeterCtrl : public QObject {
public:
    C3DMeterCtrl();
    ~C3DMeterCtrl() override;
    C3DMeterCtrl(const C3DMeterCtrl&) = delete;
    C3DMeterCtrl& operator=(const C3DMeterCtrl&) = delete;

    // Attaches the meter to the control with that id among parent's descendants (any widget).
    BOOL SubclassDlgItem(int id, QWidget* parent);
    BOOL SubclassWindow(QWidget* control);
    QWidget* GetControl() const { return qobject_cast<QWidget*>(control_.data()); }

    // Callable from any thread: a page's worker moves the needle while the UI thread draws.
    void SetUnits(const QString& units);
    void SetRange(double minimum, double maximum);
    void UpdateNeedle(double value);

    // Draws the whole meter into rect (the control's paint uses it; so may a print-out).
    void Draw(QPainter& painter, const QRect& rect) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs on the meter's thread, then redraws.
    template <class F>
    void Change(F&& change);

    QPointer<QObject> control_;
    QString units_;
    double minimum_ = 0.0;
    double maximum_ = 100.0;
    double value_ = 0.0;
};
