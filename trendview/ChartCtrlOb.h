#pragma once

#include "trendview/ChartGeometry.h"
#include "trendview/ChartPoint.h"
#include "trendview/Series.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QPainter;
class QWidget;
class CChartCtrlWnd;
class HistoryStore;

// The trend chart a page embeds: values of up to 64 polling addresses against time. The page
// gives it a rectangle, feeds values, and calls Paint from its own paint handler; the chart's
// child window carries the toolbar and the legend below the plot.
class CChartCtrlOb {
public:
    static constexpr int kSeriesCount = 64;

    // store: where samples go and history comes from; null means HistoryStore::Global().
    explicit CChartCtrlOb(HistoryStore* store = nullptr);
    virtual ~CChartCtrlOb();
    CChartCtrlOb(const CChartCtrlOb&) = delete;
    CChartCtrlOb& operator=(const CChartCtrlOb&) = delete;

    int InitCtrl(QWidget* parent);
    void SetRect(const QRect& rect);
    void ArrangeCtrls(const QRect& rect);
    void EnableAddr(int address, int enable);
    void SetCurrentVal(DWORD address, double value);
    void Update();
    void Paint(QPainter* dc);
    void Localize();
    void StopSeries();
    int GetCurrentTimeSpanHistData(int unused = 0);

    CChartCtrlWnd* GetCtrl() const;
    int GetGridNumHori() const { return gridHori_; }
    int GetGridNumVert() const { return gridVert_; }
    ChartTime GetMaxRight() const { return pausedRight_; }
    int GetPenListCtrlHeight() const { return penListHeight_; }
    QRect GetRect() const { return rect_; }
    int GetSeiresPenWidth() const { return penWidth_; }
    CSeries* GetSeries(int address); // null outside 0..63
    int GetTimeSpan() const { return timeSpan_; }
    double GetYAxisMax() const { return yMax_; }
    double GetYAxisMin() const { return yMin_; }
    int IsMaxTimeSpan() const { return maxTimeSpan_; }
    int IsMin() const { return minimised_; }
    int IsPaused() const { return paused_; }

    void SetBackColor(COLORREF c) { backColour_ = c; }
    void SetBorderIndent(int left, int top, int right, int bottom);
    void SetChartColor(COLORREF c) { chartColour_ = c; }
    void SetGridLineColor(COLORREF c) { gridColour_ = c; }
    void SetGridNum(int hori, int vert);
    void SetMaxRight(ChartTime t) { pausedRight_ = t; }
    void SetMaxY(double v) { yMax_ = v; }
    void SetMinY(double v) { yMin_ = v; }
    void SetPause(int paused) { paused_ = paused; }
    void SetPenListHeight(int h) { penListHeight_ = h; }
    // The pen-list height in which the legend shows its header and that many rows whole, in its
    // font (the legend is 10 pixels lower than the pen-list height); 0 before InitCtrl.
    int PenListHeightForRows(int rows) const;
    // Scrolls the legend so that the address's row is the first one shown.
    void ShowLegendRow(int address);
    void SetSeriesPenWidth(int w) { penWidth_ = w; }
    void SetTimeAxisFormat(const QString& format) { timeFormat_ = format; }
    void SetTimeSpan(int minutes) { timeSpan_ = minutes; }
    void IsMin(int minimised) { minimised_ = minimised; }

    // The clock of samples, of "now" and of the history view (tests give a fixed one).
    void SetClock(std::function<ChartTime()> clock);
    ChartTime CurrentTime() const;
    ChartTime Now() const { return now_; }
    // Recomputes the time window and the max-time-span flag as drawing does, so the toolbar
    // can judge a doubled span before the next paint.
    chartgeometry::TimeWindow RefreshTimeWindow();
    chartgeometry::Box PlotArea() const;

    static COLORREF PaletteColour(int address);

private:
    void layoutChildren(const QRect& rect);
    void drawCurve(QPainter& p, const CSeries& series, const chartgeometry::Box& plot,
                   const chartgeometry::TimeWindow& window) const;
    void drawGrid(QPainter& p, const chartgeometry::Box& plot, std::int64_t right) const;
    QString formatTime(std::int64_t t) const;

    QRect rect_;
    COLORREF backColour_ = 0xC0C0C0;
    COLORREF chartColour_ = 0x808000;
    COLORREF gridColour_ = 0x000000;
    chartgeometry::Indents indents_;
    int penListHeight_ = 150;
    int penWidth_ = 1;
    int gridHori_ = 4;
    int gridVert_ = 4;
    double yMin_ = 0.0;
    double yMax_ = 100.0;
    int maxTimeSpan_ = 0;
    ChartTime pausedRight_ = 0;
    ChartTime now_ = 0;
    int timeSpan_ = 1;
    QString timeFormat_ = QStringLiteral("%H:%M:%S");
    std::int64_t leftEdge_ = 0;
    int paused_ = 0;
    int minimised_ = 0;
    QPointer<CChartCtrlWnd> wnd_;
    QPointer<QWidget> parent_;
    HistoryStore* store_;
    std::function<ChartTime()> clock_;
    std::array<std::unique_ptr<CSeries>, kSeriesCount> series_;
};
