#pragma once

// The pressure transmitter's special commands page: the LCD display type, the local operation
// type, the small-signal cut, four operations (restore the range, the PV zero, the factory
// settings; save as default) and the software and sensor version. The user-unit build adds the
// user unit, the X-Y table and a user value read every 4 s; the display build adds the logo,
// decimal digits, manufacturer and count of types E2E1 and E2E2. Each job is one conversation with
// the device on a worker slot of its own, under VrLock, and the page shows the record its last
// exchange left; while any job is under way the command controls are disabled.

#include "PTSpecIds.h"
#include "PTSpecView.h"

#include "base/EditIsPrintfCharCheck.h"
#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"
#include "platform/Event.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace device {
class PageConversation;
}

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
        SlotCount, // the count of types E2E1 and E2E2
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

    // What a job left: the record becomes the page's and the rows of the job show it.
    void ShowJobResult(Slot slot, const HartDevTable& record);
    // A job's end: the controls come back once none is under way.
    void OnJobEnded();
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);

    bool UserUnitBuild() const { return m_build == ptspec::Build::UserUnit; }
    bool HasDisplayRows() const;
    // What the page's record of its device shows.
    ptspec::SpecialView DeviceView() const;
    // The current device, its type and its record as the link holds it (a page that starts anew).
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

    // Starts body as the slot's job when the page has a device and the slot is free; the controls
    // are disabled first. The body runs with VrLock and the page lock held; once it is done the
    // page shows the record it left.
    void StartJob(Slot slot, std::function<void(device::PageConversation&)> body);
    // A set job: progress 30, 200 ms, 50, then the confirmed operation.
    void StartSetJob(Slot slot, BYTE command, const QByteArray& data, int successText, int failureText);

    // Job bodies (worker threads).
    static void ReadUserUnitJob(device::PageConversation& talk, BYTE settingsSubCode);
    static void ReadDisplayJob(device::PageConversation& talk, BYTE settingsSubCode);
    static void ReadUserUnitBlock(device::PageConversation& talk);
    static void ReadCommon(device::PageConversation& talk, BYTE settingsSubCode);
    // Up to three attempts of one send cycle each; the device must accept the command. Shows
    // successText (0: none) on success and failureText after the third failed attempt.
    static bool ConfirmedOperation(device::PageConversation& talk, BYTE command, const QByteArray& data,
                                   int successText, int failureText, DWORD pause = 200);
    // One send cycle of a user-unit job: a refusal shows failureText as an error; no success text.
    static void UserUnitOperation(device::PageConversation& talk, BYTE command, const QByteArray& data,
                                  int failureText);
    static void RestoreFactory(device::PageConversation& talk);
    static void SaveDefaultThreeTimes(device::PageConversation& talk);
    void ReadUserValue(device::PageConversation& talk);

    const ptspec::Build m_build;
    device::PageJobs m_jobs{*this, SlotTotal, [this](int) { OnJobEnded(); }};
    // The user-value read: a job of its own, apart from those of the buttons.
    device::PageJobs m_userValueRead{*this, 1};
    // The device's record as the page's last job left it (UI thread).
    HartDevTable m_record = HartDevTable::Initial();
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
