#pragma once

// The level setup page of the displacer level transmitters: the torque tube (material, rate and
// its unit), the displacer (length, weight, volume, rod length, mounting and their units), the
// measurement set-up (what the PV is, the level and temperature units, the input filter and the
// three offsets) and the trending settings. A read job fills the page with 19 requests; Apply
// writes what changed, each write followed by the reads that read it back. Each job is one
// conversation with the device under VrLock; the page shows the record its job's replies left.

#include "SetupInput.h"
#include "SetupView.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"

#include <vector>

namespace device {
class PageConversation;
}

class CLLSetA : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotWrite, SlotCount };

    explicit CLLSetA(QWidget* parent = nullptr);
    ~CLLSetA() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnBnClickedApply();
    void OnSelChangePvIs();

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;
    // Focus leaving a ranged edit runs its range check.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    void OnJobEnded();
    void StopJobs();
    void InitCombos();
    void UpdateControlVisibility();
    // Shows the record and makes it the page's: Apply compares with what it showed.
    void ShowData(const HartDevTable& record);
    void ShowData();
    void FillLevelUnits(int pvIs);
    void CheckEditRange(llsetup::TextField field);
    void Say(const QString& text);
    llsetup::SetupControls TakeControls() const;
    void StartRead();
    void StartWrite(std::vector<llsetup::SetupWrite> writes);

    // Job bodies (worker threads).
    void ReadDevice(device::PageConversation& talk);
    void WriteDevice(device::PageConversation& talk, const std::vector<llsetup::SetupWrite>& writes);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    HartDevTable m_record = HartDevTable::Initial(); // the record the page shows; UI thread
    bool m_bShown = false;
    llsetup::SetupView m_shown; // what the page showed last: Apply's and the range checks' baseline
};
