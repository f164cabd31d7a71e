#include "trendview/ChartCmdBar.h"

#include "trendview/ChartCommands.h"
#include "trendview/ChartCtrlWnd.h"
#include "trendview/LegendBitmaps.h"
#include "trendview/TrendviewStrings.h"

#include <QAction>
#include <QProxyStyle>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kImageSize = 20;
// Room around an image inside its button: the raised frame and a pixel of air.
constexpr int kButtonPadding = 2;

// The bar sits inside the chart window's border, in a row of 30 pixels: it draws no frame of its
// own and keeps one pixel around its buttons, so that 20 x 20 images fit at their own size.
class CompactBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ToolBarFrameWidth)
            return 0;
        if (metric == PM_ToolBarItemMargin)
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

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
    auto* style = new CompactBarStyle;
    style->setParent(this);
    setStyle(style);
    setIconSize(QSize(kImageSize, kImageSize));
    setMovable(false);
    setFloatable(false);
    // Borders 2, 10, 1, 1 on top of the buttons would not leave the buttons their room in the
    // 30-pixel row (they were squeezed and their images shrunk): the sides keep their borders,
    // the top border takes what room the buttons leave.
    setContentsMargins(2, 0, 1, 1);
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
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action)))
            button->setFixedSize(kImageSize + 2 * kButtonPadding, kImageSize + 2 * kButtonPadding);
    }
    const int room = kBarHeight - sizeHint().height();
    setContentsMargins(2, std::clamp(room, 0, 10), 1, 1);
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
