#pragma once

// The level meter's special commands page: a two-point linear calibration of the level, the LCD
// display code, the high-low switch values, the acquisition period and five one-click operations.
// Each job is one conversation with the device on a worker slot of its own, under VrLock; the
// page shows the record its last exchange left. While any job is under way the nine command
// buttons are disabled and leaving the page asks first.

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace device {
class PageConversation;
}

class VrDlgSpecialCommand : public CTablePage {
public:
    // The worker slots, one per job.
    enum Slot : int {
        SlotRead,
        SlotDisplayCode,
        SlotRestoreFactory,
        SlotRestorePvZero,
        SlotRestoreSystem,
        SlotLinearCalibration,
        SlotPeriod,
        SlotSaveFactory,
        SlotHighLow,
        SlotCardCalibration,
        SlotCount,
    };

    explicit VrDlgSpecialCommand(QWidget* parent = nullptr);
    ~VrDlgSpecialCommand() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnSetLinearCalibration();
    void OnSetHighLow();
    void OnSetPeriod();
    void OnSetDisplayCode();
    void OnRestoreFactory();
    void OnSaveFactory();
    void OnRestoreSystem();
    void OnRestorePvZero();
    void OnCalibrateCard();
    void OnSensorModeChanged();
    void OnCalibratePointChanged();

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

    // A job's end: the buttons come back once none is under way.
    void OnJobEnded();

    // Shows what the page's record holds; with a record, that record becomes the page's first.
    void ShowData();
    void ShowData(const HartDevTable& record);
    void EnableButtons(bool enable);
    void StopAllJobs();
    void StartRead();
    bool Ask(int textId);
    void Say(int textId);
    int ListIndex(int id) const;

    // Starts body as the slot's job when the page has a device and the slot is free; the buttons
    // are disabled first. The body runs with VrLock and the page lock held; once it is done the
    // page shows the record it left.
    void StartJob(Slot slot, std::function<void(device::PageConversation&)> body);
    // A one-command operation: the opening pause, then the confirmed command.
    void StartOperation(Slot slot, BYTE command, const QByteArray& data, int successText, int failureText,
                        bool reportUnanswered = true);

    // Job bodies (worker threads).
    static void ReadData(device::PageConversation& talk);
    // Up to three attempts of up to three sends; the device must accept the command. Shows
    // successText (0: none) on success and failureText after the third failed attempt. True when
    // the device accepted it.
    static bool ConfirmedOperation(device::PageConversation& talk, BYTE command, const QByteArray& data,
                                   int successText, int failureText, bool reportUnanswered = true);
    static void RestoreFactory(device::PageConversation& talk);
    static void SaveFactory(device::PageConversation& talk);
    static void SetLinearCalibration(device::PageConversation& talk, const QByteArray& request);
    static void SetHighLow(device::PageConversation& talk, const QByteArray& low, const QByteArray& high);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    // The device's record as the page's last job left it (UI thread).
    HartDevTable m_record = HartDevTable::Initial();
    // The high and low texts shown last: the old values of the next high-low Set.
    QString m_oldHigh;
    QString m_oldLow;
};
