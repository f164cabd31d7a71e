/*
 * Shows page progress in a status bar pane, using the placement helpers of CStatusControl. Create
 * must come first, as it gives the control its parent, id and window; after that OnProgressMessage
 * drives visibility and position.
 */
#include "base/StatusProgress.h"

#include "base/StatusControl.h"
#include "base/TablePage.h"
#include "platform/DialogTemplate.h"

CStatusProgress::CStatusProgress() : QProgressBar(nullptr), Window(this)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

CStatusProgress::~CStatusProgress()
{
    DestroyWindow();
}

BOOL CStatusProgress::Create(platform::StatusBar* bar, UINT paneId, DWORD style)
{
    if (!bar || GetSafeHwnd())
        return FALSE;
    QRect rect;
    CStatusControl::_Setup(bar, paneId, rect);
    setParent(bar);
    platform::SetControlId(this, static_cast<int>(paneId));
    setGeometry(rect);
    setFont(bar->font());
    setVisible((style & WS_VISIBLE) != 0);
    CreateHandle();
    CStatusControl::_FollowPane(this, bar, paneId);
    return TRUE;
}

void CStatusProgress::Reposition()
{
    CStatusControl::_Reposition(this);
}

void CStatusProgress::SetRange(int lower, int upper)
{
    setRange(lower, upper);
}

// Returns the position before the change. Qt ignores a value outside the range, so with 0..100 a
// position of 120 leaves the bar as it was.
int CStatusProgress::SetPos(int pos)
{
    const int previous = value();
    setValue(pos);
    return previous;
}

int CStatusProgress::SetStep(int step)
{
    const int previous = m_step;
    m_step = step;
    return previous;
}

int CStatusProgress::StepIt()
{
    const int previous = value();
    int next = previous + m_step;
    // With 0..100 and step 10, 90 goes to 100 and the next step to 0; 95 would give 105 and also
    // restarts at 0.
    if (next > maximum())
        next = minimum();
    setValue(next);
    return previous;
}

void CStatusProgress::OnProgressMessage(UINT message, WPARAM wParam)
{
    if (message == CTablePage::MsgStepProgress) {
        show();
        StepIt();
    } else if (message == CTablePage::MsgSetProgress) {
        const int value = static_cast<int>(wParam);
        // Hiding leaves the value as it is, so a later step message continues from the old
        // position.
        if (value == 0) {
            hide();
            return;
        }
        show();
        SetPos(value);
    }
}
