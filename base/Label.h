#pragma once

// A static text with its own text and background colours, drawn over a static control of a
// dialog. A page keeps it as a member and attaches it to the control; status and progress lines
// are then set with SetText, from the UI thread or from the page's workers.

#include "base/ColorRef.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <QLabel>
class QWidget;

class CLabel : public QObject {
public:
    CLabel();
    ~CLabel() override;
    CLabel(const CLabel&) = delete;
    CLabel& operator=(const CLabel&) = delete;

    // Attaches to the label control with that id among parent's descendants.
    BOOL SubclassDlgItem(int id, QWidget* parent);
    BOOL SubclassWindow(QLabel* label);
    QLabel* GetLabel() const { return qobject_cast<QLabel*>(control_.data()); }

    // Callable from any thread; the change reaches the control on its own thread.
    CLabel& SetText(const QString& text);
    CLabel& SetTextColor(COLORREF colour);
    CLabel& SetBkColor(COLORREF colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class F>
    void Change(F&& change);
    void Paint();

    QPointer<QObject> control_;
    std::optional<COLORREF> textColour_;
    std::optional<COLORREF> backColour_;
};
