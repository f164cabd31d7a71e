#pragma once

// The pressure calibration page: several pressure transmitters of the loop are calibrated
// together against standard pressures. The user sets the points, applies each pressure with an
// air source, waits until the air-source monitor reports it stable, and reads: every listed
// device gives four readings per point, whose mean is kept, on the up-travel and then on the
// down-travel.
//
// Four jobs, each one conversation with the loop on a worker of its own: the sensor check (command
// 14 of the current device), the air-source monitor (command 180 each tick of timer 24), the read
// pass (command 186 to every listed device) and the download (the calibration tables with 184,
// then the save as default with 188). Workers never touch a control: what they find reaches the
// page through their conversations while they are current, and their questions go through the
// message box service. The readings are kept in calibration point files.

#include "AirSourceRing.h"
#include "CalibrationPointFile.h"
#include "CalibrationRules.h"
#include "CalibrationTable.h"
#include "VrPressData.h"

#include "base/Label.h"
#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "platform/Event.h"

#include <atomic>
#include <optional>
#include <memory>
#include <vector>

class VrCellDevice;

namespace device {
class PageConversation;
}

class VrDlgCalibratePress : public CTablePage {
public:
    enum Slot : int { SlotCheck, SlotAir, SlotRead, SlotDownload, SlotCount };

    explicit VrDlgCalibratePress(QWidget* parent = nullptr);
    ~VrDlgCalibratePress() override;

    void Localize() override;

    // Control handlers (UI thread).
    void OnBnClickedRead();
    void OnBnClickedClean();
    void OnBnClickedSetPressure();
    void OnBnClickedNoReturnData();
    void OnCbnSelchangePointCount();
    void OnCbnSelchangeIndex();
    void OnLbnSelchangeDeviceList();
    void OnBnClickedDownload();
    void OnBnClickedOpen();
    void OnBnClickedSave();

    // Writes the page's calibration point file there; false when it could not be written.
    bool SaveDataFile(const QString& path);
    // Where the point file dialogs open.
    QString PointFileFolder() const;

    // What the standard pressure dialog's OK hands back: the ten values and the count it was
    // opened with.
    void TakeStandardPressures(const float (&values)[calibratepress::kMaxPoints], int count);

    // What the page holds, for its tests and the later steps of a calibration (inline: a test
    // reaches them without linking the module).
    int ListedDevices() const { return static_cast<int>(m_records.size()); }
    const CalibratePress::VrPressData* Record(int i) const
    {
        return i >= 0 && i < ListedDevices() ? m_records[static_cast<std::size_t>(i)].get() : nullptr;
    }
    int CurrentPoint() const { return m_nCurPoint; }
    int Direction() const { return m_nDirection; }
    int PointCount() const { return m_nPointCount; }
    int RangeCode() const { return m_byRangeCode; }
    calibratepress::StandardTableClass TableClass() const { return m_table; }
    int AirReadings() const { return m_airReadings.load(); }
    bool AirReadingRequested() const { return m_airEvent.IsSet(); }
    bool ReadRunning() const { return m_jobs.IsRunning(SlotRead); }
    bool SensorCheckRunning() const { return m_jobs.IsRunning(SlotCheck); }
    bool DownloadRunning() const { return m_jobs.IsRunning(SlotDownload); }
    const float* StandardPressures() const { return m_standard; }
    const QString& AutoSaveFile() const { return m_autoSaveFile; }
    bool AutoSaveOn() const { return m_autoSaveOn; }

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
    BOOL IsBusy() override;

    LRESULT OnTimer(WPARAM, LPARAM);

    // What the jobs hand the page (UI thread).
    void OnSensorChecked(float upperLimit);
    void OnPointsRead();
    void OnAirSourceState(bool stable, int readings, float maximum);
    void OnPointStored(int record, float mean);
    void OnDeviceInPass(int record);
    void OnJobEnded(bool restartClock);
    void OnDownloadLine(int line);

    void ResetPage();
    // The next read takes point 1 going up.
    void BackToFirstPoint();
    void BuildDeviceList();
    void ClearDataArray();
    void FillDeviceListBox();
    // Lists a device on the loop with empty readings; returns its record.
    CalibratePress::VrPressData& AddRecord(int address, const VrCellDevice& device);
    void FillDataList();
    void EnableControls(bool enable);
    void StopWorkers();
    void SetHint(int direction, int pointNumber);
    void SelectIndexCombo(int point);
    void SelectDeviceLine(int line);
    void SetLampBitmap(bool stable);
    bool NoReturn() const;
    void AskAutoSave();
    calibratepress::PointFile CollectPointFile() const;
    void TakePointFile(const calibratepress::PointFile& file);
    // Why a point file was refused, in the user's language.
    static QString PointFileErrorText(const calibratepress::PointFileRead& read);

    // Job bodies (worker threads).
    struct PassDevice {
        int record;
        int address;
    };
    struct Pass {
        std::vector<PassDevice> devices;
        float standard = 0.0f;
        float reference = 0.0f;
        std::uint8_t side = 0;
        bool tableInvalid = false;
    };
    // Ends a job's hold on the loop: progress back to 0, VrLock and the page lock let go. False
    // when the job was asked to stop meanwhile.
    static bool FinishHold(device::PageConversation& talk);
    void CheckSensor(device::PageConversation& talk);
    void MonitorAirSource(device::PageConversation& talk, float limit);
    void ReadPoints(device::PageConversation& talk, const Pass& pass);
    static std::optional<float> ReadPoint(device::PageConversation& talk, const PassDevice& device, const Pass& pass);

    // One listed device of a download: its packets, built on the UI thread before the start.
    struct DownloadDevice {
        int address;
        calibratepress::TableBuild build;
        std::vector<calibratepress::CalibrationPacket> packets;
    };
    void Download(device::PageConversation& talk, const std::vector<DownloadDevice>& devices);
    // False when the device failed: it is off line, its table could not be built, or it did not
    // answer or refused a packet.
    static bool DownloadTable(device::PageConversation& talk, const DownloadDevice& device);

    device::PageJobs m_jobs{*this, SlotCount};

    std::vector<std::unique_ptr<CalibratePress::VrPressData>> m_records;
    int m_nSelDevice = -1;
    float m_standard[calibratepress::kMaxPoints] = {};
    float m_fUpperLimit = 0.0f;
    int m_nCurPoint = 0;
    int m_nDirection = calibratepress::UpTravel;
    int m_nAcceptedPointCount = 0;
    int m_nReadClicks = 0;
    QString m_autoSaveFile;
    bool m_autoSaveOn = false;
    bool m_bWaitingShown = false;
    CLabel m_hint;
    int m_nPointCount = calibratepress::kMaxPoints;
    calibratepress::StandardTableClass m_table;
    int m_byRangeCode = 0;
    // Point and direction of the pass under way: the page stores each device's mean there.
    int m_passPoint = 0;
    int m_passDirection = calibratepress::UpTravel;
    bool m_passNoReturn = false;

    // The air-source monitor's limit when it started, and what it reported last (UI thread).
    float m_fAirStable = 0.0003f;
    std::atomic<int> m_airReadings{0};
    float m_airMaximum = 0.0f;
    // Set while an air-source reading is requested or under way.
    platform::Event m_airEvent{true, false};
};
