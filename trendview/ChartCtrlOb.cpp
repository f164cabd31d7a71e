/*
 * Keeps the trend chart's series, time window and layout, and paints them. SetCurrentVal stamps
 * each new value and adds it to the series' ring, the history store and the legend. Update moves
 * the current time on and requests a repaint; Paint then works out the time window and draws grid
 * and curves into an image. In the paused view the curves come from buffers that
 * GetCurrentTimeSpanHistData fills, not from the rings. The chart window exists only after
 * InitCtrl, and calls before that just update the state.
 */
#include "trendview/ChartCtrlOb.h"

#include "trendview/ChartCtrlWnd.h"
#include "trendview/HistoryStore.h"
#include "trendview/PenList.h"

#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <limits>

using namespace chartgeometry;

namespace {

// COLORREF holds red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr COLORREF kPalette[16] = {0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0xFF00FF, 0xFFFF00,
                                   0x008080, 0x800080, 0x808000, 0x808080, 0x0080FF, 0xFF8000,
                                   0x00FF80, 0x80FF00, 0x8080FF, 0x80FF80};

ChartTime systemTime()
{
    return static_cast<ChartTime>(std::time(nullptr));
}

// Takes 64 bits so that a sum or difference of times is limited to the ChartTime range instead of
// wrapping.
ChartTime clampTime(std::int64_t t)
{
    return static_cast<ChartTime>(std::clamp<std::int64_t>(
        t, std::numeric_limits<ChartTime>::min(), std::numeric_limits<ChartTime>::max()));
}

// Gives an empty string when the time cannot be converted or the result does not fit in 128 bytes,
// where strftime returns 0.
QString strftimeLocal(const QString& format, std::int64_t t)
{
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm local{};
    if (!localtime_r(&tt, &local))
        return QString();
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, format.toLocal8Bit().constData(), &local);
    return n == 0 ? QString() : QString::fromLocal8Bit(text, int(n));
}

} // namespace

COLORREF CChartCtrlOb::PaletteColour(int address)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1 +
    // 16 = 15, and 17 gives 1.
    return kPalette[((address % 16) + 16) % 16];
}

CChartCtrlOb::CChartCtrlOb(HistoryStore* store)
    : store_(store ? store : &HistoryStore::Global()), clock_(systemTime)
{
    // clock_ is already set by the initialiser list, which CurrentTime needs.
    now_ = CurrentTime();
    for (int i = 0; i < kSeriesCount; ++i)
        series_[i] = std::make_unique<CSeries>(PaletteColour(i));
}

CChartCtrlOb::~CChartCtrlOb()
{
    // The window was given a pointer to this object, so it must not outlive it.
    delete wnd_.data();
}

void CChartCtrlOb::SetClock(std::function<ChartTime()> clock)
{
    // An empty function selects the system clock, so CurrentTime can call clock_ without a test.
    clock_ = clock ? std::move(clock) : std::function<ChartTime()>(systemTime);
}

ChartTime CChartCtrlOb::CurrentTime() const
{
    return clock_();
}

CChartCtrlWnd* CChartCtrlOb::GetCtrl() const
{
    return wnd_.data();
}

int CChartCtrlOb::PenListHeightForRows(int rows) const
{
    const CPenList* legend = wnd_ ? wnd_->PenList() : nullptr;
    if (!legend)
        return 0;
    constexpr int kLegendShorterBy = 10; // ArrangeLayout: the legend is the height less 10
    // Adds up header, rows, both frame edges and the 10 pixels the layout takes off. A 24-pixel
    // header, 1-pixel frame and no rows give 24 + 0 + 2 + 10 = 36.
    return legend->horizontalHeader()->sizeHint().height() + rows * CPenList::kRowHeight
        + 2 * legend->frameWidth() + kLegendShorterBy;
}

void CChartCtrlOb::ShowLegendRow(int address)
{
    CPenList* legend = wnd_ ? wnd_->PenList() : nullptr;
    if (legend && address >= 0 && address < legend->rowCount())
        legend->scrollTo(legend->model()->index(address, 0), QAbstractItemView::PositionAtTop);
}

CSeries* CChartCtrlOb::GetSeries(int address)
{
    return address >= 0 && address < kSeriesCount ? series_[address].get() : nullptr;
}

void CChartCtrlOb::SetBorderIndent(int left, int top, int right, int bottom)
{
    indents_ = {left, top, right, bottom};
}

void CChartCtrlOb::SetGridNum(int hori, int vert)
{
    gridHori_ = hori;
    gridVert_ = vert;
}

int CChartCtrlOb::InitCtrl(QWidget* parent)
{
    if (!parent)
        return 0;
    // A repeated call replaces the earlier window; a call without a parent returns 0 before this
    // and leaves it alone.
    delete wnd_.data();
    parent_ = parent;
    wnd_ = new CChartCtrlWnd(this, parent);
    wnd_->setGeometry(rect_);
    wnd_->PlaceChildren(InitLayout(rect_.width(), rect_.height(), penListHeight_));
    Localize();
    wnd_->show();
    wnd_->UpdateCmdUI();
    return 1;
}

void CChartCtrlOb::SetRect(const QRect& rect)
{
    rect_ = rect;
    layoutChildren(rect);
}

// Moves the window without storing the rectangle, so PlotArea and Paint go on using the one from
// SetRect.
void CChartCtrlOb::ArrangeCtrls(const QRect& rect)
{
    layoutChildren(rect);
}

void CChartCtrlOb::layoutChildren(const QRect& rect)
{
    if (!wnd_)
        return;
    wnd_->setGeometry(rect);
    // Laid out in the chart window's own coordinates, so a chart placed anywhere on its page
    // keeps its toolbar and legend inside it.
    wnd_->PlaceChildren(ArrangeLayout(rect.width(), rect.height(), penListHeight_, minimised_));
    wnd_->update();
}

void CChartCtrlOb::EnableAddr(int address, int enable)
{
    if (address < 0 || address >= kSeriesCount)
        return;
    // Enabling also makes the curve visible, so an earlier hidden state is lost.
    series_[address]->enabled = enable;
    series_[address]->visible = enable;
    if (wnd_)
        wnd_->PenList()->viewport()->update();
}

void CChartCtrlOb::SetCurrentVal(DWORD address, double value)
{
    // Callers pass polling addresses; anything else would index past the series.
    if (address >= DWORD(kSeriesCount))
        return;
    CSeries& series = *series_[address];
    series.currentValue = value;
    // One time stamp serves the ring, the store and the legend, so all three agree on when the
    // value arrived.
    const ChartTime t = CurrentTime();
    series.AddPoint(t, value);
    store_->StoreSample(address, t, value, 0);
    if (wnd_) {
        wnd_->PenList()->SetRowValues(int(address),
                                      strftimeLocal(QStringLiteral("%Y-%m-%d %H:%M:%S"), t),
                                      QString::asprintf("%f", value));
        wnd_->update();
    }
}

void CChartCtrlOb::StopSeries()
{
    // The gap ends the curve's current run, so values after a restart are not joined to those
    // before the stop. Disabled or hidden series get none.
    for (auto& series : series_) {
        if (!series->enabled || !series->visible)
            continue;
        series->currentValue = 0.0;
        series->AddGap();
    }
}

int CChartCtrlOb::GetCurrentTimeSpanHistData(int)
{
    // The span is in minutes and times are in seconds: a span of 10 starts the range 600 seconds
    // before the paused right edge.
    const ChartTime from = clampTime(std::int64_t(pausedRight_) - std::int64_t(timeSpan_) * 60);
    for (int i = 0; i < kSeriesCount; ++i) {
        CSeries& series = *series_[i];
        if (!series.enabled)
            continue;
        series.historyCount = store_->ReadRange(unsigned(i), from, pausedRight_,
                                                series.HistoryBuffer(), CSeries::kHistorySize);
    }
    return 1;
}

void CChartCtrlOb::Update()
{
    // Repaints reuse this time until the next Update, so the live view moves on only here. The
    // repainted region leaves out the legend's height at the bottom.
    now_ = CurrentTime();
    if (parent_)
        parent_->update(QRect(rect_.x(), rect_.y(), rect_.width(),
                              rect_.height() - penListHeight_));
    if (wnd_)
        wnd_->UpdateCmdUI();
}

void CChartCtrlOb::Localize()
{
    if (!wnd_)
        return;
    wnd_->SaveDefaults(yMin_, yMax_, timeSpan_);
    wnd_->PenList()->Localize();
}

Box CChartCtrlOb::PlotArea() const
{
    return chartgeometry::PlotArea(rect_.width(), rect_.height(), indents_, penListHeight_);
}

TimeWindow CChartCtrlOb::RefreshTimeWindow()
{
    // Paused, the right edge stands still at pausedRight_; live, it follows now_. The left edge
    // goes in and its new value is kept, so each call builds on the one before.
    const std::int64_t right = paused_ ? pausedRight_ : now_;
    const TimeWindow window = ComputeTimeWindow(right, timeSpan_, leftEdge_);
    maxTimeSpan_ = window.maxSpan ? 1 : 0;
    leftEdge_ = window.left;
    return window;
}

QString CChartCtrlOb::formatTime(std::int64_t t) const
{
    return strftimeLocal(timeFormat_, t);
}

void CChartCtrlOb::Paint(QPainter* dc)
{
    if (!dc || rect_.width() <= 0 || rect_.height() <= 0)
        return;
    // Drawn off screen first so the page never shows a half-drawn chart.
    QImage image(rect_.size(), QImage::Format_RGB32);
    image.fill(ColorFromRef(backColour_));
    QPainter p(&image);
    const Box plot = PlotArea();
    const TimeWindow window = RefreshTimeWindow();

    // A red frame 2 pixels wide, just outside the plot, marks the paused view.
    if (paused_) {
        p.setPen(QPen(ColorFromRef(0x0000FF), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(plot.left - 1, plot.top - 1), QPoint(plot.right + 3, plot.bottom + 3)));
    }
    if (plot.width() > 0 && plot.height() > 0)
        p.fillRect(plot.toQRect(), ColorFromRef(chartColour_));

    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::SansSerif);
    // Sized in pixels because drawGrid places its label boxes by fixed pixel offsets.
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    p.setFont(font);
    drawGrid(p, plot, window.right);

    if (plot.width() > 0 && plot.height() > 0) {
        p.save();
        // Keeps curve strokes off the axis labels; restore lifts the clip again.
        p.setClipRect(plot.toQRect());
        p.setRenderHint(QPainter::Antialiasing);
        // Pixel centres on whole coordinates, so a level 1-pixel curve covers exactly one row.
        p.translate(0.5, 0.5);
        for (const auto& series : series_) {
            if (series->enabled && series->visible)
                drawCurve(p, *series, plot, window);
        }
        p.restore();
    }
    p.end();
    dc->drawImage(rect_.topLeft(), image);
}

void CChartCtrlOb::drawGrid(QPainter& p, const Box& plot, std::int64_t right) const
{
    p.setPen(QPen(ColorFromRef(gridColour_), 1));
    // The setting counts inner lines, and the loop includes both borders: 4 inner lines make n = 5
    // intervals and 6 lines, each with its value.
    const int n = gridVert_ + 1;
    for (int l = 0; l <= n; ++l) {
        const int y = GridLineY(plot, gridVert_, l);
        p.drawLine(plot.left, y, plot.right, y);
        const Box box{plot.left - 70, y - 8, plot.left - 2, y + 10};
        p.drawText(box.toQRect(), Qt::AlignRight | Qt::AlignTop,
                   QString::asprintf("%.1f", GridLineValue(yMin_, yMax_, gridVert_, l)));
    }
    const int m = gridHori_ + 1;
    for (int o = 0; o <= m; ++o) {
        const int x = GridLineX(plot, gridHori_, o);
        p.drawLine(x, plot.top, x, plot.bottom + 1);
    }
    // Each time label is centred on its vertical line, in a box reaching 70 pixels to either side.
    for (int i = 0; i <= m; ++i) {
        const int x = GridLineX(plot, gridHori_, i);
        const Box box{x - 70, plot.bottom + 10, x + 70, plot.bottom + 30};
        p.drawText(box.toQRect(), Qt::AlignHCenter | Qt::AlignTop,
                   formatTime(TimeLabelTime(right, timeSpan_, gridHori_, i)));
    }
}

void CChartCtrlOb::drawCurve(QPainter& p, const CSeries& series, const Box& plot,
                             const TimeWindow& window) const
{
    QPen pen(ColorFromRef(series.colour), penWidth_);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // Each unbroken run is stroked as one path, so joins are not blended twice.
    QPolygon run;
    // A run of one point has no line to draw and is dropped; clearing it lets the next run start
    // afresh.
    auto flush = [&] {
        if (run.size() > 1) {
            QPainterPath path;
            path.addPolygon(QPolygonF(run));
            p.drawPath(path);
        }
        run.clear();
    };
    // A skipped point leaves the run open, so its neighbours are joined, while a gap closes it. A,
    // B, gap, C, D draws two lines; A, B, skipped, C draws one.
    auto visit = [&](const ChartPoint& point) {
        const ScreenPoint s = MapPoint(plot, window, yMin_, yMax_, point);
        if (s.skip)
            return;
        if (s.gap)
            flush();
        else
            run.append(QPoint(s.x, s.y));
    };
    // The history view draws every point of its window, not only the first ring's worth.
    if (paused_) {
        const ChartPoint* history = series.History();
        for (int i = 0; history && i < series.historyCount; ++i)
            visit(history[i]);
    } else {
        for (int i = 0; i < series.RingCount(); ++i)
            visit(series.RingPoint(i));
    }
    // The last run usually has no gap after it, so without this call the newest stretch of the
    // curve would not be drawn.
    flush();
}
