#include "trendview/ChartCmdBar.h"

#include "trendview/ChartCommands.h"
#include "trendview/ChartCtrlWnd.h"
#include "trendview/LegendBitmaps.h"
#include "trendview/TrendviewStrings.h"

#include <QAction>

namespace {

// Button order; 0 is a separator.
constexpr int kLayout[] = {
    chartcmd::kEnlargeTimeAxis, chartcmd::kShrinkTimeAxis, 0,
    chartcmd::kEnlargeValueAxis, chartcmd::kShrinkValueAxis, 0,
    chartcmd::kUpValueSpan, chartcmd::kDownValueSpan, 0,
    chartcmd::kResetCoordinate, 0,
    chartcmd::kPreviousPage, 0,
    chartcmd::kPreviousTimeSpan, chartcmd::kNextTimeSpan, chartcmd::kNextPage, 0,
    chartcmd::kViewHistory, chartcmd::kProperty, chartcmd::kCurveConfig, 0,
    chartcmd::kPrint,
};

} // namespace

CChartCmdBar::CChartCmdBar(CChartCtrlWnd* owner) : QToolBar(owner), owner_(owner)
{
    setProperty("controlId", chartcmd::kToolbarControlId);
    setIconSize(QSize(20, 20));
    setMovable(false);
    setFloatable(false);
    setContentsMargins(2, 10, 1, 1);
    for (int id : kLayout) {
        if (id == 0) {
            addSeparator();
            continue;
        }
        const QString text = trendview::ToolbarText(id);
        const int newline = text.indexOf('\n');
        QAction* action = addAction(QIcon(trendview::ToolbarImage(id)),
                                    newline < 0 ? text : text.left(newline));
        action->setToolTip(newline < 0 ? text : text.mid(newline + 1));
        action->setProperty("commandId", id);
        if (id == chartcmd::kViewHistory)
            action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, id] { owner_->OnCommand(id); });
        actions_[id] = action;
    }
}

QAction* CChartCmdBar::Action(int commandId) const
{
    auto it = actions_.find(commandId);
    return it == actions_.end() ? nullptr : it->second;
}

void CChartCmdBar::UpdateButtons()
{
    for (auto& [id, action] : actions_) {
        action->setEnabled(owner_->IsCommandEnabled(id));
        if (action->isCheckable())
            action->setChecked(owner_->IsCommandChecked(id));
    }
}
