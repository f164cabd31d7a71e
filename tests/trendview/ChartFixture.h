#pragma once

#include "TempDir.h"
#include "trendview/ChartCtrlOb.h"
#include "trendview/HistoryStore.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A page that paints its chart as the scan pages do: from its own paint handler.
class ChartPage : public QWidget {
public:
    CChartCtrlOb* chart = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (chart)
            chart->Paint(&p);
    }
};

// A chart on a 400 x 400 page with its history in a scratch folder and a clock the test moves.
// With the default indents and pen-list height 150 the plot is (60, 20)-(360, 200).
class ChartFixture : public ::testing::Test {
protected:
    static constexpr ChartTime kStart = 1'700'000'000;

    void SetUp() override
    {
        ASSERT_TRUE(temp.ok());
        store = std::make_unique<HistoryStore>(temp.path());
        makeChart();
    }

    void makeChart()
    {
        chart = std::make_unique<CChartCtrlOb>(store.get());
        chart->SetClock([this] { return now; });
        chart->SetRect(QRect(0, 0, 400, 400));
        page.resize(400, 400);
        page.chart = chart.get();
        ASSERT_EQ(chart->InitCtrl(&page), 1);
    }

    // Samples one value per second over [from, to] (clock times).
    void feed(int address, ChartTime from, ChartTime to, double value)
    {
        for (now = from; now <= to; ++now)
            chart->SetCurrentVal(DWORD(address), value);
    }

    QImage render()
    {
        chart->Update();
        return page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    testsupport::TempDir temp;
    std::unique_ptr<HistoryStore> store;
    ChartTime now = kStart;
    ChartPage page;
    std::unique_ptr<CChartCtrlOb> chart;
};
