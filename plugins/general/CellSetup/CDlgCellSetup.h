#pragma once

// The pressure-sensor settings page: the sensor module's pressure type, manufacturer and serial
// number (222 writes, 223 reads), its range, present values and calibration values, a Verify of the
// sensor against values the user types, the PV zero (43) and, for the E0B3 family from device
// revision 3, the correction of the sensor range at its low or up limit (183 reads, 182 writes).
// Each job is one conversation with the device on a worker slot of its own, under VrLock; the
// page shows the record its job's last exchange left.

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"

#include "SensorModule.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace device {
class PageConversation;
}

class CDlgCellSetup : public CTablePage {
public:
    enum Slot : int { SlotRead, SlotSet, SlotVerify, SlotPvZero, SlotReadValue, SlotRangeCorrect, SlotCount };

    explicit CDlgCellSetup(QWidget* parent = nullptr);
    ~CDlgCellSetup() override;

    void Localize() override;
    BOOL IsBusy() override;

    void OnSet();
    void OnVerify();
    void OnRefresh();
    void OnPvZero();
    void OnReadValue();
    void OnDownload();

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
    void OnPageDeActive() override;
    void OnPageLocalize() override;

    // A job's end: the controls come back once none is under way.
    void OnJobEnded();

    void FillCombos();
    void DecideRangeControls();
    // Shows what the record holds of the sensor and makes it the page's record.
    void ShowSensorData(const HartDevTable& record);
    void EnableControls(bool enable);
    void StopAllJobs();
    void StartRead();
    // The record as the link holds it now, for the page's first view of a device.
    void CopyRecord();
    bool Ask(const QString& text);
    void Error(const QString& text);
    // The write request of Set and Verify, from the controls; false (and a message) without a device.
    bool TakeWriteRequest(QByteArray& request);

    // Starts body as the slot's job; once it is done the page shows the record it left.
    void StartJob(Slot slot, std::function<void(device::PageConversation&)> body);

    // Job bodies (worker threads). Each returns after its device work; StartJob finishes the job.
    static void ReadSensor(device::PageConversation& talk);
    static void WriteSensor(device::PageConversation& talk, const QByteArray& request);
    static void VerifySensor(device::PageConversation& talk, const QByteArray& request,
                             const cellsetup::VerifyInput& input);
    static void SetPvZero(device::PageConversation& talk);
    void ReadPresentValue(device::PageConversation& talk);
    static void CorrectRange(device::PageConversation& talk, int point, const QString& valueText, WORD deviceType);

    device::PageJobs m_jobs{*this, SlotCount, [this](int) { OnJobEnded(); }};
    HartDevTable m_record = HartDevTable::Initial(); // the copy the page shows; UI thread
    WORD m_wDeviceType = 0;
};
