#pragma once

// The cyclic scan of the selected device: reads its loop current, percent of range and dynamic
// variables over and over, moves a needle meter with the loop current, draws the PV in a trend
// chart, counts the exchanges and appends one line per cycle to a scan log.

#include "ScanCycle.h"

#include "base/3DMeterCtrl.h"
#include "base/TablePage.h"
#include "platform/Event.h"
#include "platform/Thread.h"

#include <QString>

#include <atomic>
#include <memory>

class CChartCtrlOb;
class HistoryStore;

class VrDlgScanDevice : public CTablePage {
public:
    // store: where the chart keeps its samples; null for the program's history files.
    explicit VrDlgScanDevice(QWidget* parent = nullptr, HistoryStore* store = nullptr);
    ~VrDlgScanDevice() override;

    void Localize() override;
    CChartCtrlOb* Chart() const { return m_pChart.get(); }
    C3DMeterCtrl& Meter() { return m_meter; }
    QString LogPath() const { return m_strLogPath; }
    // Cycles finished since the page was made. The page also shows the count as its property
    // "cyclesDone" once a cycle's end reached the UI thread (the tests' sync point), and the log
    // path as "logPath".
    int CyclesDone() const { return m_nCyclesDone; }
    bool IsScanning() const { return m_pThdScan.IsRunning(); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Posted by the worker as its last act of a cycle.
    static constexpr UINT MsgCycleDone = WM_USER + 1010;

    void OnPageRefresh() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageStop() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;
    BOOL IsBusy() override { return m_pThdScan.IsRunning(); }

    LRESULT OnMsgScanProgress(WPARAM, LPARAM);
    LRESULT OnMsgTimer(WPARAM, LPARAM);
    LRESULT OnMsgCycleDone(WPARAM, LPARAM);

    void PrepareScan();
    void StartScan();
    void StartWorker();
    void ShowData();
    void ShowRowsForType();
    void AppendLogLine(float pv, const QString& pvUnit, float current, float percent);
    void PlaceChart();
    void ThreadScan(HWND page);
    WORD CurrentTypeCode() const;

    std::unique_ptr<CChartCtrlOb> m_pChart;
    C3DMeterCtrl m_meter;
    platform::Event m_sweepEvent{true, false};
    platform::Thread m_pThdScan;
    scandevice::Counters m_counters;
    std::atomic<bool> m_bAllGood{false};
    std::atomic<WORD> m_wTypeCode{0};
    std::atomic<int> m_nCyclesDone{0};
    float m_fSv = 0.0f; // the last SV that was not 0, for the log
    float m_fTv = 0.0f;
    float m_fQv = 0.0f;
    QString m_strLogDir;
    QString m_strLogPath;
    int m_nCycleMs = 100;
};
