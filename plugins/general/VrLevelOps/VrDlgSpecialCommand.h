#pragma once

// The level meter's special commands page: a two-point linear calibration of the level, the LCD
// display code, the high-low switch values, the acquisition period and five one-click operations.
// Each job runs on a worker slot of its own under VrLock; while any job is under way the nine
// command buttons are disabled and leaving the page asks first.

#include "base/PageJobs.h"
#include "base/TablePage.h"
#include "platform/Thread.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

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

    bool IsJobRunning(Slot slot) const { return m_slots[slot].IsRunning(); }
    int DeviceIndex() const { return m_nDevIndex; }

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

    LRESULT OnMsgSpecialCommandDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgJobEnded(WPARAM wParam, LPARAM lParam);

    void ShowData();
    void EnableButtons(bool enable);
    void StopAllJobs();
    void StartRead();
    bool Ask(int textId);
    void Say(int textId);
    int ListIndex(int id) const;

    // Starts body on the slot's worker when the page has a device and the slot is free; the
    // buttons are disabled first. The body runs with VrLock and the page lock held.
    void StartJob(Slot slot, std::function<void(HWND page, int index)> body);
    void RunJob(HWND page, int index, Slot slot, LPARAM ticket, const std::function<void(HWND, int)>& body);

    // Job bodies (worker threads).
    void ReadData(int index);
    // Up to three attempts of up to three sends; the device must accept the command. Shows
    // successText (0: none) on success and failureText after the third failed attempt. True when
    // the device accepted it.
    bool ConfirmedOperation(HWND page, int index, BYTE command, const QByteArray& data, int successText,
                            int failureText, bool reportUnanswered = true);
    void RestoreFactory(HWND page, int index);
    void SaveFactory(int index);
    void SetLinearCalibration(HWND page, int index, const QByteArray& request);
    void SetHighLow(HWND page, int index, const QByteArray& low, const QByteArray& high);

    std::array<platform::Thread, SlotCount> m_slots;
    CPageJobs m_jobs;
    // The high and low texts shown last: the old values of the next high-low Set.
    QString m_oldHigh;
    QString m_oldLow;
};
