#pragma once

// The sensor page of the earliest temperature transmitters: for each of the two sensors its raw
// value, channel state, type, wiring and cold-junction compensation, the two-wire zero and the
// factory calibration, and the R0 factor (Correct writes it, Calc computes it by measuring the
// sensor as a resistance for a moment); the sensor limits and the cold-junction temperature. The
// values are read again every 4 s while the page is idle. Each operation is one conversation with
// the device on a slot of its own, under VrLock; the page shows the record its job's last
// exchange left.

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"
#include "platform/Event.h"

#include "EarliestSensorChecks.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <mutex>
#include <optional>

namespace device {
class PageConversation;
}

class VrDlgSensor : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotZero, SlotApply, SlotFirst, SlotCorrect, SlotCalc, SlotCount };

    explicit VrDlgSensor(QWidget* parent = nullptr);
    ~VrDlgSensor() override;

    void Localize() override;
    BOOL IsBusy() override;

    bool IsJobRunning(Slot slot) const { return m_jobs.IsRunning(slot); }
    bool IsRefreshRunning() const { return m_refresh.AnyRunning(); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    // What a job hands the page after the values are shown again (may be empty).
    using Finish = std::function<void()>;
    using Body = std::function<Finish(device::PageConversation&)>;

    // The sensor type Calc switched away from, to be written back: kept until the device took it,
    // so that a Calc stopped midway is mended by the page's next read.
    struct TypeRestore {
        int address;
        int sensor;
        QByteArray request;
    };

    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    void OnJobEnded();

    void OnApply();
    void OnZeroCalibrate(int s);
    void OnFirstCalibrate(int s);
    void OnCorrect(int s);
    void OnCalc(int s);

    void TakeDevice();
    void FillLists();
    void ClearPage();
    // Shows the record and makes its codes the ones the next Apply compares with.
    void ShowSensorValues(const HartDevTable& record);
    void ShowLiveValues(const HartDevTable& record);
    void EnableButtons(bool enable);
    void StartRefreshTimer();
    void StopRefreshTimer();
    bool Ask(int textId);
    void Say(int textId);
    tempcmd::SensorChoice Chosen(int s);
    tempcmd::SensorChoice DeviceCodes(int s) const;
    void StartRead();

    // Starts body as the slot's job once a refresh that is due has ended; the page then shows the
    // record the job left and runs what the body handed back.
    void StartJob(Slot slot, Body body, DWORD endPause = 100);

    // Job bodies (worker threads).
    void ReadJob(device::PageConversation& talk);
    static void ApplyJob(device::PageConversation& talk, const std::array<std::optional<QByteArray>, 2>& writes);
    static void ZeroJob(device::PageConversation& talk, int s);
    static void FirstCalibrateJob(device::PageConversation& talk, int s);
    static void CorrectJob(device::PageConversation& talk, int s, float factor);
    Finish CalcJob(device::PageConversation& talk, int s, BYTE wiring, BYTE coldJunction);
    void RefreshJob(device::PageConversation& talk);
    // Writes back a type Calc left switched; true when nothing is left to write back.
    bool RestoreType(device::PageConversation& talk);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    // The periodic read: a job of its own, apart from those of the buttons.
    device::PageJobs m_refresh{*this, 1};
    // Set while a refresh is due or running; jobs wait for it to be clear.
    platform::Event m_refreshDue{true, false};
    HartDevTable m_record = HartDevTable::Initial(); // the record the page shows; UI thread
    std::array<tempcmd::SensorChoice, 2> m_shown;      // the box codes the last display selected
    bool m_displayed = false;

    std::mutex m_restoreMutex;
    std::optional<TypeRestore> m_restore; // guarded by m_restoreMutex
};
