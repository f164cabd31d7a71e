#pragma once

// The progress control over a status-bar pane that the main frame moves when pages post their
// progress (CTablePage::MsgStepProgress 1130, MsgSetProgress 1131).

#include "platform/StatusBar.h"
#include "platform/Window.h"

#include <QProgressBar>

class CStatusProgress : public QProgressBar, public platform::Window {
public:
    CStatusProgress();
    ~CStatusProgress() override;

    // A child of the bar over pane paneId with the bar's font; style WS_VISIBLE shows it.
    BOOL Create(platform::StatusBar* bar, UINT paneId, DWORD style);
    void Reposition();

    // The progress control's own operations (range 0..100 and step 10 at first).
    void SetRange(int lower, int upper);
    int SetPos(int pos);
    int SetStep(int step);
    // Advances by the step; past the upper end it starts over from the lower end.
    int StepIt();

    // What the main frame does with a page's progress message: 1130 steps the bar, 1131 with a
    // value moves it there, 1131 with 0 hides it. Anything else is ignored.
    void OnProgressMessage(UINT message, WPARAM wParam);

private:
    int m_step = 10;
};
