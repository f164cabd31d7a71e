#pragma once

// The level troubleshooting page: while it is shown it reads the device over and over (timer 232
// every 100 ms through a manual-reset event, one round of eleven requests at a time under VrLock)
// and shows the write counters, the hardware monitors and the internal quantities of the level
// computation. Nothing is written. The poller is one long job of the page's conversation: it
// holds VrLock for a round and lets it go between rounds; each round's record goes to the UI
// thread, which shows it.

#include "TroubleLogic.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "platform/Event.h"

#include <optional>

namespace device {
class PageConversation;
}

class CLLTrouble : public CTablePage {
public:
    explicit CLLTrouble(QWidget* parent = nullptr);
    ~CLLTrouble() override;

    void Localize() override;
    // Rounds shown since the page was made; also the page's property "roundsDone" (the tests'
    // sync point).
    int RoundsDone() const { return m_nRoundsDone; }
    bool IsPolling() const { return m_jobs.AnyRunning(); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnDestroy() override;

private:
    enum Slot : int { SlotPoll, SlotCount };

    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;
    BOOL IsBusy() override { return m_jobs.AnyRunning() ? TRUE : FALSE; }

    LRESULT OnMsgTimer(WPARAM, LPARAM);

    void StartPolling();
    void StopPolling();
    void StartPoller();
    // The poller's body (worker thread): a round each time the event is set.
    void Poll(device::PageConversation& talk);
    // What a round's record holds, on the UI thread.
    void ShowData(const HartDevTable& record);

    device::PageJobs m_jobs{*this, SlotCount};
    platform::Event m_pollRequest{true, false};
    bool m_bPolling = false; // between a refresh or activation and a stop; UI thread
    std::optional<HartDevTable> m_shown; // the record shown last, for a change of language
    int m_nRoundsDone = 0;
};
