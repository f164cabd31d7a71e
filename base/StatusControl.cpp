/*
 * Lays a widget over one pane of a status bar and keeps it there. Create takes the pane's
 * rectangle, makes the widget a child of the bar and installs a PaneFollower, whose event filter
 * calls _Reposition whenever the pane changes. The static helpers take a plain QWidget, so
 * controls of other classes can share them.
 */
#include "base/StatusControl.h"

#include "platform/DialogTemplate.h"

#include <QEvent>

namespace {

// Moves its control over the pane whenever the pane moves, changes size, shows or hides.
class PaneFollower : public QObject {
public:
    // As a child of the control the follower is deleted with it, and Qt then drops the event
    // filter, so control_ cannot dangle.
    PaneFollower(QWidget* control, QWidget* pane) : QObject(control), control_(control)
    {
        pane->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            CStatusControl::_Reposition(control_);
            break;
        default:
            break;
        }
        // The pane still handles the event itself; the filter only watches.
        return false;
    }

private:
    QWidget* control_;
};

} // namespace

CStatusControl::CStatusControl() : QWidget(nullptr), Window(this) {}

CStatusControl::~CStatusControl()
{
    DestroyWindow();
}

BOOL CStatusControl::_Setup(platform::StatusBar* bar, UINT paneId, QRect& rect)
{
    const int index = bar->CommandToIndex(paneId);
    rect = bar->GetItemRect(index);
    bar->SetPaneText(index, QString(), TRUE);
    // Only the rectangle decides the return value; the pane's text has been cleared by then in
    // either case.
    if (rect.isEmpty()) {
        rect = QRect(bar->width(), 0, 1, bar->height());
        return FALSE;
    }
    return TRUE;
}

void CStatusControl::_Reposition(QWidget* control)
{
    platform::Window* window = platform::WindowOf(control);
    if (!window || !window->GetSafeHwnd())
        return;
    // The cast fails for a control whose parent is not a status bar, which is then left where it
    // is.
    auto* bar = dynamic_cast<platform::StatusBar*>(control->parentWidget());
    if (!bar)
        return;
    const int index = bar->CommandToIndex(static_cast<UINT>(platform::GetControlId(control)));
    control->setGeometry(bar->GetItemRect(index));
    control->raise();
}

void CStatusControl::_FollowPane(QWidget* control, platform::StatusBar* bar, UINT paneId)
{
    if (QWidget* pane = bar->GetPaneWidget(bar->CommandToIndex(paneId)))
        new PaneFollower(control, pane);
}

BOOL CStatusControl::Create(const QString& className, platform::StatusBar* bar, UINT paneId,
                            DWORD style)
{
    // A control that already has its window is refused, so a second Create cannot install a second
    // follower.
    if (!bar || GetSafeHwnd())
        return FALSE;
    QRect rect;
    _Setup(bar, paneId, rect);
    setObjectName(className);
    setParent(bar);
    // Needed before the follower can act, since _Reposition finds the pane by this id.
    platform::SetControlId(this, static_cast<int>(paneId));
    setGeometry(rect);
    setVisible((style & WS_VISIBLE) != 0);
    CreateHandle();
    _FollowPane(this, bar, paneId);
    return TRUE;
}
