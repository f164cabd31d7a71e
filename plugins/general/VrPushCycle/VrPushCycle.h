#pragma once

// The burst mode page: shows one burst message of a HART 7 device (command, period, trigger,
// slots, on or off) and writes what Apply finds changed. One job slot reads, one writes; each
// job is one conversation with the device and hands the page the record its last exchange left.

#include "BurstInput.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"

#include <functional>

namespace device {
class PageConversation;
}

class VrPushCycle : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotWrite, SlotCount };

    explicit VrPushCycle(QWidget* parent = nullptr);
    ~VrPushCycle() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnApply();
    void OnMessageChanged();
    void OnCommandChanged();
    void OnTriggerModeChanged();

    bool IsJobRunning(Slot slot) const { return m_jobs.IsRunning(slot); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    // A job's end: the controls come back once none is under way.
    void OnJobEnded();

    // Shows what a job's record holds and makes it the page's record.
    void ShowData(const HartDevTable& record);
    void ClearFields();
    void EnableControls(bool enable);
    void StopAllJobs();
    void StartRead();
    void FillList(int id, const QStringList& items);
    int ListIndex(int id) const;
    QString ListText(int id) const;
    void SelectText(int id, const QString& text);
    pushcycle::BurstForm TakeForm() const;

    // Starts body as the slot's job: after a 100 ms pause it takes VrLock, runs, and hands the
    // page the record its last exchange left.
    void StartJob(Slot slot, std::function<void(device::PageConversation&)> body);

    // Job bodies (worker threads).
    static void ReadBurst(device::PageConversation& talk, BYTE message);
    static void WriteBurst(device::PageConversation& talk, const pushcycle::BurstPlan& plan);
    static void WriteControl(device::PageConversation& talk, const QByteArray& request);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    // The device's record as this page's last job left it (UI thread).
    HartDevTable m_record = HartDevTable::Initial();
    // A job handed the page its data since the last end notice.
    bool m_dataShown = false;
    BYTE m_message = 0;
    pushcycle::BurstSnapshot m_shown;
    int m_unitsCode = 0;
};
