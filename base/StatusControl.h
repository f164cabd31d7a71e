#pragma once

// A control laid over one pane of a status bar (its dynamic type is C++ RTTI). The control's id equals the pane's id, which is
// how the pane is found again when the bar has been laid out anew.

#include "platform/StatusBar.h"
#include "platform/Window.h"

#include <QRect>
#include <QWidget>

class CStatusControl : public QWidget, public platform::Window {
public:
    CStatusControl();
    ~CStatusControl() override;

    // Finds the pane, stores its rectangle and empties its text. For a pane of no size (or none of
    // that id) it stores a 1-pixel-wide rectangle just right of the bar and returns FALSE.
    static BOOL _Setup(platform::StatusBar* bar, UINT paneId, QRect& rect);
    // Puts a control over the pane of its id, on top; nothing for a control without window.
    static void _Reposition(QWidget* control);

    void Reposition() { _Reposition(this); }
    // Keeps a control over its pane from now on: the bar lays its panes out after the frame's
    // resize has been handled, so a Reposition at that time would find the pane's old place.
    static void _FollowPane(QWidget* control, platform::StatusBar* bar, UINT paneId);

    // A child of the bar over the pane. Qt has no window classes: className becomes the
    // widget's object name. style WS_VISIBLE shows it.
    BOOL Create(const QString& className, platform::StatusBar* bar, UINT paneId, DWORD style);
};
