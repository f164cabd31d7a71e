#pragma once

// The pressure-sensor settings page: the sensor module's pressure type, manufacturer and serial
// number (222 writes, 223 reads), its range, present values and calibration values, a Verify of the
// sensor against values the user types, the PV zero (43) and, for the E0B3 family from device
// revision 3, the correction of the sensor range at its low or up limit (183 reads, 182 writes).
// Each job runs on a worker slot of its own under VrLock.

#include "base/PageJobs.h"
#include "base/TablePage.h"
#include "fieldlink/HartDevTable.h"
#include "platform/Thread.h"

#include "SensorModule.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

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

    bool IsJobRunning(Slot slot) const { return m_slots[slot].IsRunning(); }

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

    LRESULT OnMsgPageWorkDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgJobEnded(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgValueRead(WPARAM wParam, LPARAM lParam);

    void FillCombos();
    void DecideRangeControls();
    void ShowSensorData();
    void EnableControls(bool enable);
    void StopAllJobs();
    void StartRead();
    void CopyRecord();
    bool Ask(const QString& text);
    void Error(const QString& text);
    // The write request of Set and Verify, from the controls; false (and a message) without a device.
    bool TakeWriteRequest(QByteArray& request);

    void StartJob(Slot slot, std::function<void(HWND page, int index)> body);
    void RunJob(HWND page, int index, Slot slot, LPARAM ticket, const std::function<void(HWND, int)>& body);

    // Job bodies (worker threads). Each returns after its device work; RunJob finishes the job.
    void ReadSensor(int index);
    void WriteSensor(HWND page, int index, const QByteArray& request);
    void VerifySensor(HWND page, int index, const QByteArray& request, const cellsetup::VerifyInput& input);
    void SetPvZero(HWND page, int index);
    void ReadPresentValue(HWND page, int index);
    void CorrectRange(HWND page, int index, int point, const QString& valueText, WORD deviceType);

    std::array<platform::Thread, SlotCount> m_slots;
    CPageJobs m_jobs;
    HartDevTable m_record = HartDevTable::Initial(); // the copy the page shows; UI thread
    WORD m_wDeviceType = 0;
};
