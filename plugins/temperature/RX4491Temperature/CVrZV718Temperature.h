#pragma once

// The PV settings page of the dual-sensor temperature transmitters: the PV unit, range values and
// damping, a range end set from the present value (36, 37), the PV zero (43), the device
// variables of PV, SV, TV and QV (51), the alarm direction and currents (218, 220), the alarm and
// write-protect implementation types (154) and the write protection (189). Each job is one
// conversation with the device on a slot of its own, under VrLock; the page shows the record its
// job's last exchange left.

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"

#include "PvSettingChecks.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace device {
class PageConversation;
}

class CVrZV718Temperature : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotApply, SlotRangeSet, SlotZero, SlotProtect, SlotCount };

    explicit CVrZV718Temperature(QWidget* parent = nullptr);
    ~CVrZV718Temperature() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnApply();
    void OnSetUpper();
    void OnSetLower();
    void OnPvZero();
    void OnProtect();
    void OnUnprotect();
    void OnUnitChange();
    void OnAlarmTypeChange();
    void OnProtectTypeChange();

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    // What the apply job writes, built from the controls before it starts.
    struct ApplyRequests {
        std::optional<QByteArray> damping;
        std::optional<QByteArray> range;
        std::optional<QByteArray> unit;
        std::optional<QByteArray> mapping;
        std::optional<QByteArray> direction;
        std::optional<QByteArray> alarmCurrents;
        std::optional<QByteArray> implementationTypes;
    };
    // What the page showed after its last read, beside the PV settings.
    struct Shown {
        tempcmd::PvSettings pv;
        std::array<int, 4> mapping{-1, -1, -1, -1};
        int direction = -1;
        QString highAlarm;
        QString lowAlarm;
        int alarmType = -1;
        int protectType = -1;
    };

    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;
    void OnJobEnded();

    void ClearPage();
    void FillUnitList();
    void FillTypeList(int id);
    void FillMapping(int id, const std::vector<int>& codes, int selected);
    void FillPvMapping(int unitCode, bool fallBackToFirst);
    // Shows the record and makes its values the ones the next Apply compares with.
    void Display(const HartDevTable& record);
    void EnableButtons(bool enable);
    void EnableByTypes();
    bool Ask(const QString& text);
    void Tell(const QString& text, UINT icon = 0);
    int ListCode(int id) const;
    void SelectCode(int id, int code);
    tempcmd::PvSettings TypedPv() const;
    // The requests of Apply, or nothing when the check refused it (and told why).
    std::optional<ApplyRequests> CheckApply();
    void StartRangeSet(BYTE command);
    void StartProtect(bool protect);
    void StartRead();
    void StartJob(Slot slot, std::function<void(device::PageConversation&)> body);

    // Job bodies (worker threads).
    static void ReadJob(device::PageConversation& talk);
    static void ApplyJob(device::PageConversation& talk, const ApplyRequests& requests);
    static void RangeSetJob(device::PageConversation& talk, BYTE command);
    static void ZeroJob(device::PageConversation& talk);
    static void ProtectJob(device::PageConversation& talk, bool protect);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    HartDevTable m_record = HartDevTable::Initial(); // the record the page shows; UI thread
    Shown m_shown;
    bool m_displayed = false;
};
