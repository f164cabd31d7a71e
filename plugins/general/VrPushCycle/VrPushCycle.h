#pragma once

// The burst mode page: shows one burst message of a HART 7 device (command, period, trigger,
// slots, on or off) and writes what Apply finds changed. One worker slot reads, one writes; both
// take VrLock and end by posting MsgBurstDataReady.

#include "BurstInput.h"

#include "base/PageJobs.h"
#include "base/TablePage.h"
#include "platform/Thread.h"

#include <array>
#include <functional>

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

    bool IsJobRunning(Slot slot) const { return m_slots[slot].IsRunning(); }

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

    LRESULT OnDataReady(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgJobEnded(WPARAM wParam, LPARAM lParam);

    void ShowData();
    void ClearFields();
    void EnableControls(bool enable);
    void StopAllJobs();
    void StartRead();
    void FillList(int id, const QStringList& items);
    int ListIndex(int id) const;
    QString ListText(int id) const;
    void SelectText(int id, const QString& text);
    pushcycle::BurstForm TakeForm() const;

    void StartJob(Slot slot, std::function<void(HWND page, int index)> body);
    void RunJob(HWND page, int index, Slot slot, LPARAM ticket, const std::function<void(HWND, int)>& body);

    // Job bodies (worker threads).
    void ReadBurst(int index, BYTE message);
    void WriteBurst(HWND page, int index, const pushcycle::BurstPlan& plan);
    void WriteControl(HWND page, int index, const QByteArray& request);

    std::array<platform::Thread, SlotCount> m_slots;
    CPageJobs m_jobs;
    BYTE m_message = 0;
    pushcycle::BurstSnapshot m_shown;
    int m_unitsCode = 0;
};
