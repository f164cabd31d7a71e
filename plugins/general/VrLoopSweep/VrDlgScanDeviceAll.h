#pragma once

// The PV sweep: reads the primary variable of every online device marked for scanning, over and
// over, into a grid of 64 rows and a trend chart, and appends one line per sweep to a scan log.

#include "base/TablePage.h"
#include "platform/Event.h"
#include "platform/Thread.h"

#include <QString>

#include <atomic>
#include <memory>

class CChartCtrlOb;
class HistoryStore;

class VrDlgScanDeviceAll : public CTablePage {
public:
    static constexpr UINT IDD = 11000;
    static constexpr UINT MsgScanProgress = WM_USER + 100; // 1124: wParam address, lParam percent

    // store: where the chart keeps its samples; null for the program's history files.
    explicit VrDlgScanDeviceAll(QWidget* parent = nullptr, HistoryStore* store = nullptr);
    ~VrDlgScanDeviceAll() override;

    void Localize() override;
    CChartCtrlOb* Chart() const { return m_pChart.get(); }
    QString LogPath() const { return m_strLogPath; }
    int ValidCount() const { return m_nValidCount; }
    bool IsSweeping() const { return m_pThdScan.IsRunning(); }
    int SweepsDone() const { return m_nSweepsDone; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Private messages from the worker: the UI thread does all showing.
    static constexpr UINT MsgShowValues = WM_USER + 1010;
    static constexpr UINT MsgFinishSweep = WM_USER + 1011;

    void OnPageRefresh() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageStop() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override { Localize(); }
    BOOL IsBusy() override { return m_pThdScan.IsRunning(); }

    LRESULT OnMsgScanProgress(WPARAM, LPARAM);
    LRESULT OnMsgTimer(WPARAM, LPARAM);
    LRESULT OnMsgShowValues(WPARAM, LPARAM);
    LRESULT OnMsgFinishSweep(WPARAM, LPARAM);

    void PrepareSweep();
    void StartSweep();
    void StartWorker();
    void ShowValues();
    void FinishSweep();
    void PlaceChart();
    void ThreadScanAll(HWND page);

    std::unique_ptr<CChartCtrlOb> m_pChart;
    platform::Event m_sweepEvent{true, false};
    platform::Thread m_pThdScan;
    std::atomic<int> m_nValidCount{0};
    std::atomic<int> m_nSweepsDone{0};
    QString m_strLogDir;
    QString m_strLogPath;
    int m_nIntervalUnit = 100;
};

