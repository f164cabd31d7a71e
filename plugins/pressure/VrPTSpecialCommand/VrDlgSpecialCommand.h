#pragma once

// The pressure transmitter's special commands page: the LCD display type, the local operation
// type, the small-signal cut, four operations (restore the range, the PV zero, the factory
// settings; save as default) and the software and sensor version. The user-unit build adds the
// user unit, the X-Y table and a user value read every 4 s; the display build adds the logo,
// decimal digits, manufacturer and count of types E2E1 and E2E2. Each job runs on a worker slot of
// its own under VrLock; while any job is under way the command controls are disabled.

#include "PTSpecIds.h"
#include "PTSpecView.h"

#include "base/EditIsPrintfCharCheck.h"
#include "base/PageJobs.h"
#include "base/TablePage.h"
#include "platform/Event.h"
#include "platform/Thread.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class VrDlgSpecialCommand : public CTablePage {
public:
    enum Slot : int {
        SlotRead,
        SlotLcd,
        SlotLocal,
        SlotFactory,
        SlotRange,
        SlotPvZero,
        SlotSmallSignal,
        SlotSaveDefault,
        SlotUserMode,
        SlotUserSetup,
        SlotPoints,
        SlotTable,
        SlotLogo,
        SlotDigits,
        SlotManufacturer,
        SlotCount,
        SlotUserValue, // the user-value read: not a job of the buttons
        SlotTotal,
    };

    VrDlgSpecialCommand(ptspec::Build build, QWidget* parent = nullptr);
    ~VrDlgSpecialCommand() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnSetLcd();
    void OnSetLocal();
    void OnSetSmallSignal();
    void OnRestoreRange();
    void OnRestorePvZero();
    void OnRestoreFactory();
    void OnSaveDefault();
    void OnSetUserMode();
    void OnSetUserSetup();
    void OnSetPoints();
    void OnSetTable();
    void OnUserUnitModeChange();
    void OnUserUnitClassChange();
    void OnSetLogo();
    void OnSetDigits();
    void OnSetManufacturer();
    void OnSetCount();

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

    LRESULT OnMsgJobDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgJobEnded(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgUserValueRead(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);

    bool UserUnitBuild() const { return m_build == ptspec::Build::UserUnit; }
    bool HasDisplayRows() const;
    // What the device record of the page's device shows.
    ptspec::SpecialView DeviceView() const;
    void TakeDevice();
    void PrepareLists();
    void ShowDisplayRows();
    void ShowData();
    void ShowVersion();
    void ShowUserUnit();
    void ShowMode();
    void ShowTable();
    void ShowCount();
    void EnableUserUnitControls(bool enable);
    void EnableButtons(bool enable);
    void StopAllJobs();
    void StartRead();
    void StartUserTimer();
    void StopUserTimer();
    bool Ask(int textId);
    void Say(const QString& text, UINT type = MB_OK);
    int ListIndex(int id) const;

    // Starts body on the slot's worker when the page has a device and the slot is free; the
    // controls are disabled first. The body runs with VrLock and the page lock held.
    void StartJob(Slot slot, std::function<void(HWND page, int index)> body);
    void RunJob(HWND page, int index, Slot slot, LPARAM ticket, const std::function<void(HWND, int)>& body);
    // A set job: progress 30, 200 ms, 50, then the confirmed operation.
    void StartSetJob(Slot slot, BYTE command, const QByteArray& data, int successText, int failureText);

    // Job bodies (worker threads).
    void ReadUserUnitJob(int index, BYTE settingsSubCode);
    void ReadDisplayJob(int index, BYTE settingsSubCode);
    void ReadUserUnitBlock(int index);
    void ReadCommon(int index, BYTE settingsSubCode);
    // Up to three attempts of one send cycle each; the device must accept the command. Shows
    // successText (0: none) on success and failureText after the third failed attempt.
    bool ConfirmedOperation(HWND page, int index, BYTE command, const QByteArray& data, int successText,
                            int failureText, DWORD pause = 200);
    // One send cycle of a user-unit job: a refusal shows failureText as an error; no success text.
    void UserUnitOperation(HWND page, int index, BYTE command, const QByteArray& data, int failureText);
    void RestoreFactory(HWND page, int index);
    void SaveDefaultThreeTimes(int index);
    void ReadUserValue(HWND page, int index);

    const ptspec::Build m_build;
    std::array<platform::Thread, SlotTotal> m_slots;
    CPageJobs m_jobs;
    // Set while a user-value read is due or running; jobs wait for it to be clear.
    platform::Event m_readEvent{true, false};
    WORD m_typeCode = 0;
    // The user-unit class and unit codes as the device gave them last: sent back unchanged when
    // their lists show no row.
    int m_deviceClass = 0;
    int m_deviceUnit = 0;
    int m_deviceMode = 0;
    // The EU texts shown last: put back when a typed one is no number.
    QString m_eu0Shown;
    QString m_eu100Shown;
    // The logo edit takes printable ASCII only: the device shows each byte as a character.
    CEditIsPrintfCharCheck m_logoEdit;
};
