#pragma once

// The alarm settings page of the displacer level transmitters: the four PV alarm limits, the Hi
// and Lo limits of the process and of the electronics temperature, their enable marks and the two
// alarm deadbands. A read job fills the page; Apply writes what changed, each write followed by
// its read-back and each group of limits by a read of the group. Each job is one conversation with
// the device under VrLock; the page shows the record its job's replies left.

#include "AlarmSetInput.h"
#include "AlarmSetView.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"

#include <vector>

namespace device {
class PageConversation;
}

class CLLAlarmSet : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotWrite, SlotCount };

    explicit CLLAlarmSet(QWidget* parent = nullptr);
    ~CLLAlarmSet() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnBnClickedApply();

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    void OnJobEnded();
    void StopJobs();
    // Shows the record and makes it the page's: Apply compares with what it showed.
    void ShowData(const HartDevTable& record);
    void ShowData();
    void Say(const QString& text);
    llalarm::AlarmSetControls TakeControls() const;
    void StartRead();
    void StartWrite(std::vector<llalarm::AlarmSetStep> steps);

    // Job bodies (worker threads).
    void ReadDevice(device::PageConversation& talk);
    void WriteDevice(device::PageConversation& talk, const std::vector<llalarm::AlarmSetStep>& steps);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    HartDevTable m_record = HartDevTable::Initial(); // the record the page shows; UI thread
    bool m_bShown = false;
    llalarm::AlarmSetView m_shown; // what the page showed last: Apply's baseline
};
