#pragma once

// The temperature calibration page: several temperature transmitters of the loop sit in one bath
// and are calibrated together against standard temperatures. At each point the operator reads:
// every listed device gives four samples, whose mean is kept as its measured value of the point.
// The table of standard and measured values can be read back from a device, kept in calibration
// point files (".tcd"), and downloaded into every device as its calibration table.
//
// Four jobs, each one conversation with the loop on a worker of its own: the unit check (command
// 14 of the current device), the read pass (183 to every listed device), Read Device (142 of the
// current device) and the download (143 per point, then the save as factory setting, 188 {40},
// for every device that took every point). Workers never touch a control or a record: each result
// reaches the page through its conversation, and the page stores it.

#include "CalibrateTRules.h"
#include "CalibrationPointFile.h"
#include "VrTemData.h"

#include "base/Label.h"
#include "base/TablePage.h"
#include "device/PageJobs.h"

#include <memory>
#include <optional>
#include <vector>

class VrCellDevice;

namespace device {
class PageConversation;
}

class VrDlgCalibrateT : public CTablePage {
public:
    enum Slot : int { SlotCheck, SlotRead, SlotReadDevice, SlotDownload, SlotCount };

    explicit VrDlgCalibrateT(QWidget* parent = nullptr);
    ~VrDlgCalibrateT() override;

    void Localize() override;

    // Control handlers (UI thread).
    void OnBnClickedRead();
    void OnBnClickedClean();
    void OnBnClickedSetTemperature();
    void OnBnClickedReadDevice();
    void OnBnClickedDownload();
    void OnBnClickedOpen();
    void OnBnClickedSave();
    void OnCbnSelchangePointCount();
    void OnCbnSelchangeIndex();
    void OnLbnSelchangeDeviceList();

    // Writes the page's calibration point file there; false when it could not be written.
    bool SaveDataFile(const QString& path);
    // What the standard-temperature dialog's OK hands back: the ten values and the point count.
    void TakeStandardTemperatures(const float (&values)[calibratepress::kMaxPoints], int count);

    // What the page holds, for its tests (inline: a test reaches them without linking the module).
    int ListedDevices() const { return static_cast<int>(m_records.size()); }
    const CalibrateT::VrTemData* Record(int i) const
    {
        return i >= 0 && i < ListedDevices() ? m_records[static_cast<std::size_t>(i)].get() : nullptr;
    }
    int SelectedDevice() const { return m_nSelDevice; }
    int CurrentPoint() const { return m_nCurPoint; }
    int PointCount() const { return m_nPointCount; }
    const float* StandardTemperatures() const { return m_standard; }
    const QString& AutoSaveFile() const { return m_autoSaveFile; }
    bool AutoSaveOn() const { return m_autoSaveOn; }
    bool HoldsFileData() const { return m_fromFile; }
    bool JobUnderWay() const { return m_jobs.Any(); }
    // No worker runs any more (one that ended its job may still show its closing box).
    bool WorkersIdle() const { return !m_jobs.AnyRunning(); }

protected:
    BOOL OnInitDialog() override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;
    BOOL IsBusy() override;

    // What the jobs hand the page (UI thread).
    void OnUnitChecked();
    void OnJobEnded(int slot);
    void OnListLine(int line);
    void OnPointStored(int record, float mean);
    void OnPointsRead();
    void OnStoredPointRead(int record, int point, calibratet::StoredPoint stored);
    void OnDeviceTableRead(int record, int pointCount);

    void ResetPage();
    void BuildDeviceList();
    CalibrateT::VrTemData& AddRecord(int address, std::uint64_t deviceId);
    void FillDeviceListBox();
    void FillDataList();
    void EnableControls(bool enable);
    void StopWorkers();
    void SetHint(int pointNumber);
    void BackToFirstPoint();
    void SelectIndexCombo(int point);
    void SelectDeviceLine(int line);
    int PointSelection() const;
    void ClearPoints();
    void AskAutoSave();
    // The Save dialog; the chosen path, none when cancelled.
    std::optional<QString> ChooseSaveFile();
    QString PointFileFolder() const;
    calibratepress::PointFile CollectPointFile() const;
    void TakePointFile(const calibratepress::PointFile& file);
    static QString PointFileErrorText(const calibratepress::PointFileRead& read);
    // Before file data goes into devices: the devices it goes to, and the operator's yes.
    bool ConfirmFileDownload();

    // Job bodies (worker threads).
    struct PassDevice {
        int record;
        int address;
    };
    void CheckUnit(device::PageConversation& talk);
    void ReadPoints(device::PageConversation& talk, const std::vector<PassDevice>& devices);
    static std::optional<float> ReadPoint(device::PageConversation& talk, int address);
    void ReadDeviceTable(device::PageConversation& talk, PassDevice device);
    struct DownloadDevice {
        int address;
        std::vector<QByteArray> requests; // one 143 request per point, built on the UI thread
    };
    void Download(device::PageConversation& talk, const std::vector<DownloadDevice>& devices);
    // False when the device is off line or did not take every point.
    static bool DownloadPoints(device::PageConversation& talk, const DownloadDevice& device);

    device::PageJobs m_jobs{*this, SlotCount, [this](int slot) { OnJobEnded(slot); }};

    std::vector<std::unique_ptr<CalibrateT::VrTemData>> m_records;
    int m_nSelDevice = -1;
    float m_standard[calibratepress::kMaxPoints] = {};
    int m_nCurPoint = 0;
    int m_nPointCount = calibratepress::kMaxPoints;
    int m_nAcceptedSelection = 0;
    int m_nReadClicks = 0;
    QString m_autoSaveFile;
    bool m_autoSaveOn = false;
    // The records hold measured values of an opened file.
    bool m_fromFile = false;
    // The point of the read pass under way: the page stores each device's mean there.
    int m_passPoint = 0;
    CLabel m_hint;
};
