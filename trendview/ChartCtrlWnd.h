#pragma once

#include "trendview/ChartGeometry.h"

#include <QFrame>

class CChartCtrlOb;
class CChartCmdBar;
class CPenList;

// The chart's child window over its rectangle. It paints nothing itself, so what the page draws
// through the chart stays visible; it carries the toolbar and the legend and runs their commands.
class CChartCtrlWnd : public QFrame {
public:
    CChartCtrlWnd(CChartCtrlOb* chart, QWidget* parent);

    CChartCmdBar* CmdBar() const { return cmdBar_; }
    CPenList* PenList() const { return penList_; }
    CChartCtrlOb* Chart() const { return chart_; }

    void PlaceChildren(const chartgeometry::ChildLayout& layout);
    // The axes "reset coordinate to default" returns to.
    void SaveDefaults(double yMin, double yMax, int timeSpan);

    void OnCommand(int commandId);
    bool IsCommandEnabled(int commandId) const;
    bool IsCommandChecked(int commandId) const;
    void UpdateCmdUI();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void movePausedRight(std::int64_t delta);

    CChartCtrlOb* chart_;
    CChartCmdBar* cmdBar_;
    CPenList* penList_;
    double defaultYMin_ = 0.0;
    double defaultYMax_ = 100.0;
    int defaultTimeSpan_ = 1;
    bool enlargeValueDisabled_ = false;
    bool shrinkValueDisabled_ = false;
};
