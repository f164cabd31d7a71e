#pragma once

// The linearisation table page: the user builds a table of up to 16 points (target value,
// measured value) by hand or, on the two-sensor build, by pasting spreadsheet rows, and writes it
// to the transmitter, reads it back or restores the device's default table. Values are written in
// the unit of the primary variable (mode "D") or given as loop currents in mA (mode "A").
//
// Each job (write or restore, read, and on devices of type 0xE635 the access read) runs on its
// own worker and holds VrLock from its first request to its last, so no other exchange can fall
// between the point count and the points. While any job runs the buttons stay disabled.
//
// Two builds share this class: VrPTLiner2017RXuMultiChannelDlg, for devices with two sensors
// (commands 234 and 235 with a sensor byte, the access read, pasting), and VrPTLiner2017RXuDlg,
// for devices with one (138 and 139, or 225 and 226 on type 0xE185; no pasting).

#include "LinerRules.h"

#include "base/ExcelPasteDlg.h"
#include "base/PageJobs.h"
#include "fieldlink/HartDevTable.h"
#include "platform/Thread.h"

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QTableWidget;

class VrPTLinerReviseDlg : public CExcelPasteDlg {
public:
    enum Slot : int { SlotWrite, SlotRead, SlotAccess, SlotCount };

    // twoSensors: the build for devices with two sensors.
    VrPTLinerReviseDlg(bool twoSensors, QWidget* parent);
    ~VrPTLinerReviseDlg() override;

    void Localize() override;

    void OnBtnWriteRevise();
    void OnBtnAddPoint();
    void OnBtnModifyPoint();
    void OnBtnDeletePoint();
    void OnClickPointList();
    void OnBtnRestoreDefault();
    void OnBtnReadRevise();
    void OnSelChangeReviseMode();

    int DeviceIndex() const { return m_nDevIndex; }
    bool IsJobRunning(Slot slot) const { return m_slots[slot].IsRunning(); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;
    LRESULT OnMsgExcelPaste(WPARAM wParam, LPARAM lParam) override;

private:
    // What a write or restore job sends: the rows as typed (mA in mode "A"), the sensor and mode.
    struct WriteOrder {
        std::vector<std::pair<double, double>> rows;
        int sensor = 0;
        int mode = 0;
        bool readBack = false;    // read the table back once written (restore, two-sensor build)
        bool checkAccess = false; // ask the device's access state first (type 0xE635)
    };
    struct ReadOrder {
        int sensor = 0;
        bool asCurrents = false; // show the values as loop currents
    };

    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageSelected() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;
    BOOL IsBusy() override;

    LRESULT OnMsgEnableReviseButtons(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgReadReviseAgain(WPARAM wParam, LPARAM lParam);
    LRESULT OnMsgPageWorkDone(WPARAM wParam, LPARAM lParam);

    QTableWidget& List() const;
    liner::Protocol Protocol() const;
    bool HasSecondSensor() const;
    void CopyRecord();
    bool IsGuardedType() const;
    bool IsAccessLocked() const;
    void EnableButtons(bool enable);
    void EnableButtonsUnlessLocked();
    void StopAllJobs();
    int ListIndex(int id) const;
    void Say(int textId);
    std::optional<std::vector<std::pair<double, double>>> Rows() const;
    void StartWrite(WriteOrder order);
    void StartAccessRead();

    // Starts body on the slot's worker when the page has a device and the slot is free; the
    // buttons are disabled first. The body runs with VrLock and the page lock held.
    void StartJob(Slot slot, std::function<void(HWND page, int index)> body);
    void RunJob(HWND page, int index, Slot slot, LPARAM ticket, const std::function<void(HWND, int)>& body);

    // Job bodies (worker threads).
    void WriteTable(HWND page, int index, const WriteOrder& order, liner::Protocol protocol);
    void ReadTable(HWND page, int index, const ReadOrder& order, liner::Protocol protocol);
    void ReadAccess(int index);
    // The primary variable's range (lower, upper) for converting loop currents: asked of the
    // device, else as the record holds it.
    std::pair<float, float> ReadRange(int index) const;

    const bool m_twoSensors;
    HartDevTable m_record = HartDevTable::Initial();
    WORD m_typeCode = 0;
    int m_mode = 0;
    int m_sensor = 0;
    // The access bytes the device gave last (items 1 and 2 of command 190).
    std::atomic<BYTE> m_access1{0};
    std::atomic<BYTE> m_access2{0xFF};
    std::array<platform::Thread, SlotCount> m_slots;
    CPageJobs m_jobs;
};

// The page of devices with two sensors.
class VrPTLiner2017RXuMultiChannelDlg : public VrPTLinerReviseDlg {
public:
    explicit VrPTLiner2017RXuMultiChannelDlg(QWidget* parent = nullptr) : VrPTLinerReviseDlg(true, parent) {}
};

// The page of devices with one sensor.
class VrPTLiner2017RXuDlg : public VrPTLinerReviseDlg {
public:
    explicit VrPTLiner2017RXuDlg(QWidget* parent = nullptr) : VrPTLinerReviseDlg(false, parent) {}
};
