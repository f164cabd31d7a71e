/*
 * Turns toolbar command ids into changes of the chart's axes, pause state and paused right edge. A
 * command passes IsCommandEnabled, alters the chart through its setters, and ends in one Update of
 * the chart. Paging works on the paused right edge, so it is available only while the chart is
 * paused, and each move reloads the history of the visible span. Two flags remember that the value
 * axis reached its widest or narrowest range, and the opposite command clears them.
 */
#include "trendview/ChartCtrlWnd.h"

#include "trendview/ChartCmdBar.h"
#include "trendview/ChartCommands.h"
#include "trendview/ChartCtrlOb.h"
#include "trendview/PenList.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

CChartCtrlWnd::CChartCtrlWnd(CChartCtrlOb* chart, QWidget* parent)
    : QFrame(parent), chart_(chart)
{
    setObjectName(QStringLiteral("Chart Ctrl"));
    setWindowTitle(QStringLiteral("Chart Ctrl"));
    setProperty("controlId", chartcmd::kChartWindowControlId);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(false);
    cmdBar_ = new CChartCmdBar(this);
    penList_ = new CPenList(chart, this);
}

void CChartCtrlWnd::PlaceChildren(const chartgeometry::ChildLayout& layout)
{
    cmdBar_->setGeometry(layout.toolbar.toQRect());
    penList_->setGeometry(layout.legend.toQRect());
}

// Only stores the values; OnCommand applies them on kResetCoordinate. Until the first call a reset
// gives 0..100 and one minute.
void CChartCtrlWnd::SaveDefaults(double yMin, double yMax, int timeSpan)
{
    defaultYMin_ = yMin;
    defaultYMax_ = yMax;
    defaultTimeSpan_ = timeSpan;
}

void CChartCtrlWnd::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    UpdateCmdUI();
}

void CChartCtrlWnd::UpdateCmdUI()
{
    cmdBar_->UpdateButtons();
}

bool CChartCtrlWnd::IsCommandEnabled(int id) const
{
    using namespace chartcmd;
    switch (id) {
    case kEnlargeTimeAxis:
        return !chart_->RefreshTimeWindow().maxSpan;
    case kShrinkTimeAxis:
        // Spans are whole minutes, so one minute is the shortest: 5 halves to 2, then to 1, and
        // there the command goes off.
        return chart_->GetTimeSpan() > 1;
    case kEnlargeValueAxis:
        return !enlargeValueDisabled_;
    case kShrinkValueAxis:
        return !shrinkValueDisabled_;
    case kUpValueSpan:
    case kDownValueSpan:
    case kResetCoordinate:
    case kViewHistory:
        return true;
    case kPreviousPage:
    case kNextPage:
    case kPreviousTimeSpan:
    case kNextTimeSpan:
        return chart_->IsPaused() != 0;
    default:
        return false; // property, curve config and print have no action
    }
}

bool CChartCtrlWnd::IsCommandChecked(int id) const
{
    return id == chartcmd::kViewHistory && chart_->IsPaused();
}

void CChartCtrlWnd::movePausedRight(std::int64_t delta)
{
    // The sum is made in 64 bits and clamped, because paging near either end of the 32-bit
    // ChartTime would otherwise overflow. The new edge must be set before the history is fetched
    // for it.
    const std::int64_t right = std::int64_t(chart_->GetMaxRight()) + delta;
    chart_->SetMaxRight(static_cast<ChartTime>(std::clamp<std::int64_t>(
        right, std::numeric_limits<ChartTime>::min(), std::numeric_limits<ChartTime>::max())));
    chart_->GetCurrentTimeSpanHistData(0);
}

void CChartCtrlWnd::OnCommand(int id)
{
    using namespace chartcmd;
    // A refused id leaves the chart untouched and causes no Update.
    if (!IsCommandEnabled(id))
        return;
    const double yMin = chart_->GetYAxisMin();
    const double yMax = chart_->GetYAxisMax();
    const std::int64_t spanSeconds = std::int64_t(chart_->GetTimeSpan()) * 60;
    switch (id) {
    case kEnlargeTimeAxis:
        chart_->SetTimeSpan(chart_->GetTimeSpan() * 2);
        break;
    case kShrinkTimeAxis:
        chart_->SetTimeSpan(std::max(1, chart_->GetTimeSpan() / 2));
        break;
    case kEnlargeValueAxis:
        shrinkValueDisabled_ = false;
        // A doubled width that is no longer a finite number would wreck the value mapping.
        if (!(std::fabs(2 * yMax - 2 * yMin) <= DBL_MAX)) {
            // The limits stay as they were, and the command remains disabled until a shrink clears
            // the flag. The negated comparison also catches NaN, which infinity minus infinity
            // gives.
            enlargeValueDisabled_ = true;
        } else {
            chart_->SetMinY(yMin * 2);
            chart_->SetMaxY(yMax * 2);
        }
        break;
    case kShrinkValueAxis:
        enlargeValueDisabled_ = false;
        // Refuses a range that would become narrower than 0.001: 0..0.0015 would halve to a width
        // of 0.00075. Both ends are scaled about zero, not about the middle, so 10..20 becomes
        // 5..10.
        if (std::fabs(yMax / 2 - yMin / 2) < 0.001) {
            shrinkValueDisabled_ = true;
        } else {
            chart_->SetMinY(yMin / 2);
            chart_->SetMaxY(yMax / 2);
        }
        break;
    case kUpValueSpan:
    case kDownValueSpan: {
        // One grid interval: 0..100 with 4 inner lines gives 100 / 5 = 20. Up lowers both limits
        // to -20..80, which moves the curves upwards on the screen.
        const double d = (yMax - yMin) / (chart_->GetGridNumVert() + 1);
        const double shift = id == kUpValueSpan ? -d : d;
        chart_->SetMinY(yMin + shift);
        chart_->SetMaxY(yMax + shift);
        break;
    }
    case kResetCoordinate:
        chart_->SetMinY(defaultYMin_);
        chart_->SetMaxY(defaultYMax_);
        chart_->SetTimeSpan(defaultTimeSpan_);
        break;
    case kPreviousPage:
        movePausedRight(-spanSeconds);
        break;
    case kNextPage:
        movePausedRight(spanSeconds);
        break;
    case kPreviousTimeSpan:
        // Moves by one grid interval, 60 / 5 = 12 seconds for a one-minute span with 4 inner
        // lines. The lower bound of 1 keeps the divisor from being zero.
        movePausedRight(-spanSeconds / std::max(1, chart_->GetGridNumHori() + 1));
        break;
    case kNextTimeSpan:
        movePausedRight(spanSeconds / std::max(1, chart_->GetGridNumHori() + 1));
        break;
    case kViewHistory:
        chart_->SetPause(!chart_->IsPaused());
        // Entering the history view pins the right edge to the current time before loading, so
        // paging starts from there. Leaving it only clears the pause.
        if (chart_->IsPaused()) {
            chart_->SetMaxRight(chart_->CurrentTime());
            chart_->GetCurrentTimeSpanHistData(0);
        }
        break;
    default:
        return;
    }
    chart_->Update();
}
