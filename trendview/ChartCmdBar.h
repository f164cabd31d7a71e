#pragma once

#include <QToolBar>

#include <map>

class QAction;
class CChartCtrlWnd;

// The chart's toolbar: zoom and move both axes, and the history view with its paging.
class CChartCmdBar : public QToolBar {
public:
    // The height of the row the chart gives its toolbar.
    static constexpr int kBarHeight = 30;

    explicit CChartCmdBar(CChartCtrlWnd* owner);

    QAction* Action(int commandId) const;
    // Enables and checks every button as its command allows now.
    void UpdateButtons();

private:
    CChartCtrlWnd* owner_;
    std::map<int, QAction*> actions_;
};
