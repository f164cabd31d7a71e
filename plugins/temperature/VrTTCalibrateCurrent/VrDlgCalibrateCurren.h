#pragma once

// The loop-current trim page: the current device's 4-20 mA output is held at 4 mA, 20 mA or a typed
// current (command 40) and its zero and gain are trimmed with the current the operator measured on
// a reference meter (commands 45 and 46). Every exchange is a job on a worker slot of its own,
// under VrLock. Fixed-current mode is known only from the device's acceptance of command 40; the
// page takes the device out of it whenever it is stopped or left, as a job of its own, and a page
// that goes lets that job make its send first.

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "platform/Event.h"

#include <QByteArray>

namespace device {
class PageConversation;
}

class VrDlgCalibrateCurren : public CTablePage {
public:
    enum Slot : int { SlotValue, SlotFixed, SlotTrim, SlotExit, SlotCount };

    explicit VrDlgCalibrateCurren(QWidget* parent = nullptr);
    ~VrDlgCalibrateCurren() override;

    void Localize() override;
    BOOL IsBusy() override;

    // Control handlers (UI thread).
    void OnSelchangeValue();
    void OnFixedMode();
    void OnApply();

    // What the page holds, for its tests (inline: a test reaches them without linking the module).
    bool FixedMode() const { return m_fixedAt >= 0; }
    bool JobUnderWay() const { return m_jobs.Any(); }

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    void OnJobEnded();
    // The device accepted command 40: it holds a fixed current (fixed) or follows its PV again.
    void OnFixedModeChanged(int address, bool fixed);
    void OnExitFailed();
    void ShowFixedMode();
    void EnableControls(bool enable);
    int ValueChoice() const;
    // Starts the exit from fixed-current mode unless one is under way.
    void LeaveFixedMode();
    // Stops the jobs for good as the page goes; the device is taken out of fixed-current mode
    // first. Runs once.
    void EndJobs();
    void Error(int textId);

    // Job bodies (worker threads).
    void SetFixedCurrent(device::PageConversation& talk, const QByteArray& request, bool fixing, int maxSends);
    static void Trim(device::PageConversation& talk, BYTE command, const QByteArray& request);
    void ExitFixedMode(device::PageConversation& talk, const QByteArray& request);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    // The polling address of the device held in fixed-current mode; -1 while none is.
    int m_fixedAt = -1;
    // Set once the exit job's exchange is over (or it gave up): the page may go then.
    platform::Event m_exitSent{true, true};
    bool m_jobsEnded = false;
};
