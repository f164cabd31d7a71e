#pragma once

// The PV settings page of the earliest temperature transmitters: the output values, read again
// every 4 s while the page is idle; the PV unit, range values, damping and PV type; a range end
// set from the present value (36, 37); the PV zero (43); and, for all but the restricted types, a
// range end corrected against a measured value (183 reads it, 182 writes). Each job is one
// conversation with the device on a slot of its own, under VrLock; the page shows the record its
// job's last exchange left.

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"
#include "platform/Event.h"

#include "PvSettingChecks.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace device {
class PageConversation;
}

class VrDlgConfigure : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotApply, SlotRangeSet, SlotZero, SlotValueGet, SlotRangeCorrect, SlotCount };

    explicit VrDlgConfigure(QWidget* parent = nullptr);
    ~VrDlgConfigure() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnApply();
    void OnSetUpper();
    void OnSetLower();
    void OnPvZero();
    void OnGetValue();
    void OnCorrect();

    bool IsJobRunning(Slot slot) const { return m_jobs.IsRunning(slot); }
    bool IsOutputReadRunning() const { return m_outputRead.AnyRunning(); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    // What the apply job writes, built from the controls before it starts; a request not to
    // send is empty.
    struct ApplyRequests {
        std::optional<QByteArray> damping;
        std::optional<QByteArray> range;
        std::optional<QByteArray> unit;
        std::optional<QByteArray> pvType;
        bool reRead = false;
        bool restricted = false;
    };

    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    void OnJobEnded();

    void TakeDevice();
    void FillLists();
    void ClearPage();
    // Shows the record and makes its values the ones the next Apply compares with.
    void Display(const HartDevTable& record);
    void ShowOutputs(const HartDevTable& record);
    void EnableButtons(bool enable);
    void StartOutputTimer();
    void StopOutputTimer();
    bool Ask(int textId);
    void Say(int textId);
    tempcmd::PvSettings TypedSettings() const;
    // The requests of a checked Apply, or nothing (and a message) when a range text is no number.
    std::optional<ApplyRequests> BuildApplyRequests(const tempcmd::PvChanges& changes, const tempcmd::PvSettings& typed);
    void StartRead();
    void StartRangeSet(BYTE command);

    // Starts body as the slot's job once an output read that is due has ended; the page shows
    // the record the job left.
    void StartJob(Slot slot, std::function<void(device::PageConversation&)> body);

    // Job bodies (worker threads).
    static void ReadJob(device::PageConversation& talk, bool restricted);
    static void ApplyJob(device::PageConversation& talk, const ApplyRequests& requests);
    static void RangeSetJob(device::PageConversation& talk, BYTE command);
    static void ZeroJob(device::PageConversation& talk);
    void ValueGetJob(device::PageConversation& talk);
    static void RangeCorrectJob(device::PageConversation& talk, const QByteArray& request);
    void OutputReadJob(device::PageConversation& talk);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    // The periodic output read: a job of its own, apart from those of the buttons.
    device::PageJobs m_outputRead{*this, 1};
    // Set while an output read is due or running; jobs wait for it to be clear.
    platform::Event m_readDue{true, false};
    HartDevTable m_record = HartDevTable::Initial(); // the record the page shows; UI thread
    tempcmd::PvSettings m_shown;                              // what the last display showed
    WORD m_typeCode = 0;
    int m_unitCount = tempcmd::kAllPvUnits;
    bool m_displayed = false;
};
