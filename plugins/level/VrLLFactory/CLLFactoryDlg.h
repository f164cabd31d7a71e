#pragma once

// The level factory tool: the angle standardisation (the sensor voltage at both end positions,
// the angle standard computed from the two angles, written with the angle and voltage
// imbalances), the temperature coefficient of the sensor (voltage and temperature at a low and a
// high temperature), and the long address (the 24-bit device identifier). Twelve independent jobs,
// one slot each, every job one conversation with the device under VrLock; a job hands the page
// what its last exchange's record shows. The calculations run on the UI thread.

#include "FactoryLogic.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"

#include <optional>
#include <vector>

namespace device {
class PageConversation;
}

class CLLFactoryDlg : public CTablePage {
public:
    enum Slot : int {
        SlotReadNegativeVoltage,
        SlotReadPositiveVoltage,
        SlotReadAngleValues,
        SlotReadLowTemperature,
        SlotReadHighTemperature,
        SlotReadCoefficient,
        SlotReadLongAddress,
        SlotWriteAngleValues,
        SlotWriteCoefficient,
        SlotWriteLongAddress,
        SlotReadCurrentAngle,
        SlotReadCurrentVoltage,
        SlotCount
    };

    explicit CLLFactoryDlg(QWidget* parent = nullptr);
    ~CLLFactoryDlg() override;

    void Localize() override;
    // The page never keeps the host: leaving it ends its jobs.
    BOOL IsBusy() override { return FALSE; }

    bool IsJobUnderWay(Slot slot) const { return m_jobs.IsUnderWay(slot); }

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageStop() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    void OnCalculateAngle();
    void OnCalculateCoefficient();
    void OnWriteAngleValues();
    void OnWriteCoefficient();
    void OnWriteLongAddress();

    void StopJobs();
    // The current device becomes the page's; jobs of another device are stopped.
    void TakeDevice();
    void StartRead(Slot slot, llfactory::ReadJob job);
    void StartJob(Slot slot, std::function<void(device::PageConversation&)> body);
    // The typed number of an edit; nothing (and the user told) when it is none.
    std::optional<float> TypedValue(int id);
    void Say(const QString& text);
    void Show(const std::vector<llfactory::ShownText>& texts);
    // Focus leaving an edit: a number is shown again in the page's form, any other text stays.
    void Reformat(int id);

    // Job bodies (worker threads).
    void RunRead(device::PageConversation& talk, llfactory::ReadJob job);
    void WriteAngleValues(device::PageConversation& talk, const std::vector<levelcmd::Request>& writes);
    void WriteCoefficient(device::PageConversation& talk, const levelcmd::Request& write);
    void WriteLongAddress(device::PageConversation& talk, const levelcmd::Request& write);
    // The end of every job that got the device: the bar, then what the job's record shows.
    void Finish(device::PageConversation& talk, llfactory::ReadJob shown);

    device::PageJobs m_jobs{*this, SlotCount};
};
