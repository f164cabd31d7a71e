#pragma once

// The alarm view of the displacer level transmitters: fourteen lamps, one per alarm condition of
// the device, refreshed from command 48 while the page is shown. Timer 232 asks for a round every
// 100 ms through a page-owned manual-reset event; one job answers the requests one round at a
// time, taking VrLock for each, so a tick during a round is dropped, not queued.

#include "AlarmLamps.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "platform/Event.h"

namespace device {
class PageConversation;
}

class CLLAlarmDlg : public CTablePage {
public:
    enum Slot : int { SlotPoll, SlotCount };

    explicit CLLAlarmDlg(QWidget* parent = nullptr);
    ~CLLAlarmDlg() override;

    void Localize() override;
    BOOL IsBusy() override;
    // Rounds shown since the page was made; also the page's property "roundsShown" (the tests'
    // sync point).
    int RoundsShown() const { return m_nRoundsShown; }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    void StartPolling();
    void StartWorker();
    void StopPolling();
    void ShowLamps(const std::array<llalarmview::LampState, llalarmview::kLampCount>& states);
    void ShowStatus(llalarmview::AlarmStatus status);

    // Job body (worker thread).
    void Poll(device::PageConversation& talk);

    platform::Event m_pollRequest{true, false};
    device::PageJobs m_jobs{*this, SlotCount};
    std::array<llalarmview::LampState, llalarmview::kLampCount> m_states{}; // UI thread
    int m_nRoundsShown = 0;
};
