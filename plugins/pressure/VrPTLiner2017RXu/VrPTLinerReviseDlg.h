#pragma once

// The linearisation table page: the user builds a table of up to 16 points (target value,
// measured value) by hand or, on the two-sensor build, by pasting spreadsheet rows, and writes it
// to the transmitter, reads it back or restores the device's default table. Values are written in
// the unit of the primary variable (mode "D") or given as loop currents in mA (mode "A").
//
// Each job (write or restore, read, and on devices of type 0xE635 the access read) is one
// conversation with the device on its own worker and holds VrLock from its first request to its
// last, so no other exchange can fall between the point count and the points. What it reads
// reaches the page from its own replies, and only while it is current. While any job runs the
// buttons stay disabled.
//
// Two builds share this class: VrPTLiner2017RXuMultiChannelDlg, for devices with two sensors
// (commands 234 and 235 with a sensor byte, the access read, pasting), and VrPTLiner2017RXuDlg,
// for devices with one (138 and 139, or 225 and 226 on type 0xE185; no pasting).

#include "LinerRules.h"

#include "base/ExcelPasteDlg.h"
#include "device/PageJobs.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QTableWidget;

namespace device {
class PageConversation;
}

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

    bool IsJobRunning(Slot slot) const { return m_jobs.IsRunning(slot); }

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
        std::pair<BYTE, BYTE> access{0, 0xFF}; // the access bytes the page knew at the start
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

    // A job's end: the buttons come back once none is under way.
    void OnJobEnded(int slot);

    QTableWidget& List() const;
    liner::Protocol Protocol() const;
    bool HasSecondSensor() const;
    // The current device and what the page needs of its identity (type code, product type).
    void TakeDevice();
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

    // Starts body as the slot's job when the page has a device and the slot is free; the
    // buttons are disabled first. The body runs with VrLock and the page lock held.
    void StartJob(Slot slot, std::function<void(device::PageConversation&)> body);

    // Job bodies (worker threads).
    void WriteTable(device::PageConversation& talk, const WriteOrder& order, liner::Protocol protocol);
    void ReadTable(device::PageConversation& talk, const ReadOrder& order, liner::Protocol protocol);
    // Reads the device's access bytes into first and second (each as the device gave it, else as
    // it was) and hands them to the page; false when stopped.
    bool ReadAccess(device::PageConversation& talk, BYTE& first, BYTE& second);
    // The primary variable's range (lower, upper) for converting loop currents: asked of the
    // device, else as its record holds it.
    static std::pair<float, float> ReadRange(device::PageConversation& talk);

    const bool m_twoSensors;
    WORD m_typeCode = 0;
    WORD m_productType = 0;
    int m_mode = 0;
    int m_sensor = 0;
    // The access bytes the device gave last (items 1 and 2 of command 190); UI thread.
    BYTE m_access1 = 0;
    BYTE m_access2 = 0xFF;
    device::PageJobs m_jobs{*this, SlotCount, [this](int slot) { OnJobEnded(slot); }};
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
