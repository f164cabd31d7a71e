#pragma once

// The sensor page of the dual-input temperature transmitters, built for two families (the
// dual-sensor transmitters and the ZV718 family, see SensorFamily.h): both sensors' type, wiring,
// cold-junction compensation, R0 factor, limits, calibration and the real values of their
// measuring circuits side by side, with hot backup and factory settings below.
//
// Each job is one conversation with the device on a worker slot of its own, under VrLock: the
// requests are built on the UI thread from the controls when a button is pressed, and the page
// shows what the answers of its own exchanges said (SensorReadout). While a job is under way the
// command controls are disabled. The liquid-level writes are the exception: they run on a slot of
// their own beside the page's work, one at a time, and disable nothing; an Apply or restore
// pressed while one runs waits in a queue on the UI thread and starts when the one before ended.

#include "SensorFamily.h"
#include "SensorIds.h"
#include "SensorInput.h"
#include "SensorReadout.h"
#include "SettingRequests.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <vector>

class QComboBox;

namespace device {
class PageConversation;
}

class VrDlgSensor : public CTablePage {
public:
    // The answers a job took, in the order they came, for the page to take into its readout.
    using Answers = std::vector<sensorpage::DeviceRequest>;

    enum Slot : int {
        SlotRead,
        SlotSetting,
        SlotCalibrate,
        SlotR0,
        SlotRealValues,
        SlotHotBackup,
        SlotFactory,
        SlotLevel,
        SlotCount,
    };

    VrDlgSensor(sensorpage::Variant variant, QWidget* parent = nullptr);
    ~VrDlgSensor() override;

    void Localize() override;
    BOOL IsBusy() override;

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;

private:
    using Body = std::function<void(device::PageConversation&, Answers&)>;
    enum class Calibration { TwoWireZero, Thermocouple, Rtd };

    void OnPageRefresh() override;
    void OnPageStop() override;
    void OnPageActive() override;
    void OnPageDeActive() override;
    void OnPageLocalize() override;
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);

    // A job's end: the controls come back once no job is under way.
    void OnJobEnded(int slot);

    // --- buttons and boxes (VrDlgSensorButtons.cpp) ---
    void ApplySensorConfig(int sensor);
    void OnTypeChanged(int sensor);
    void OnColdJunctionChanged();
    void CheckR0(int sensor);
    void AskCalibration(int sensor, Calibration kind, int step);
    void DownloadRealValues(int sensor);
    void WriteHotBackupSwitch();
    void ResumeHotBackup();
    void AskFactoryOperation(int button);
    void ShowLevelPoint(int sensor);
    void ApplyLevelPoint(int sensor);
    void RestoreLevelPoints(int sensor);

    // --- showing (VrDlgSensor.cpp) ---
    // Empties what the page shows of a device and forgets what it knew.
    void ClearPage();
    // Takes a job's answers into the readout.
    void TakeAnswers(const Answers& answers);
    void ShowSensorValues();
    // The liquid-level points' boxes (item 0 chosen when none is) and the chosen points' values.
    void ShowLevelPoints();
    void FillSensorTypes();
    void FillWiring(int sensor);
    void UpdateColdJunctionList();
    // Enables each control by the page's rules: all command controls off while a job is under way.
    void UpdateControls();
    void UpdateLevelControls(bool offered);
    // A job other than a level write is under way.
    bool JobUnderWay() const;
    int Choice(int boxId) const; // the selected item's data, -1 without a selection
    QComboBox* Box(int id) const;
    void SetControlText(int id, const QString& text);
    void Enable(int id, bool enable);
    void Say(const QString& text, UINT type = MB_OK);

    // --- jobs (VrDlgSensorJobs.cpp) ---
    void StopAllJobs();
    // Starts body as the slot's job when the page has a device and no job is under way; the
    // controls are disabled first. The body runs with VrLock held; when it is done the page takes
    // the answers it collected and shows them.
    void StartJob(Slot slot, Body body);
    void StartRead(bool withHotBackup);
    static void ReadJob(device::PageConversation& talk, Answers& answers, sensorpage::Variant variant,
                        bool withHotBackup);
    static void WriteSensorSetting(device::PageConversation& talk, Answers& answers,
                                   const std::vector<sensorpage::DeviceRequest>& requests);
    static void WriteR0(device::PageConversation& talk, Answers& answers, const QByteArray& request);
    static void WriteRealValues(device::PageConversation& talk, Answers& answers, int sensor,
                                const QByteArray& request);
    // What a hot-backup exchange says: the dual-sensor family tells both outcomes, the ZV718 family
    // only a failure, with the error icon. An empty text is not shown.
    struct HotBackupTexts {
        QString done;
        QString failed;
        UINT failedStyle = MB_OK | MB_ICONWARNING;
    };
    // 186 or 188 {39}: one exchange, its outcome said in a box.
    static void HotBackupCommand(device::PageConversation& talk, Answers& answers, BYTE command,
                                 const QByteArray& request, const HotBackupTexts& texts);
    // 188 with a factory sub-code; a restore the device accepted takes it offline in the tree.
    static void FactoryOperation(device::PageConversation& talk, tempcmd::FactoryOperation operation);
    // Queues a level write or restore (command 242 or 244 with request) for sensor; it starts at
    // once when no level write is under way.
    void QueueLevelWrite(int sensor, const QByteArray& request);
    void StartNextLevelWrite();
    static void WriteLevel(device::PageConversation& talk, Answers& answers, int sensor, const QByteArray& request);
    static void Calibrate(device::PageConversation& talk, sensorpage::Variant variant, int sensor, Calibration kind,
                          int step);

    const sensorpage::Variant m_variant;
    const sensorpage::PageIds& m_ids;
    device::PageJobs m_jobs{*this, SlotCount, [this](int slot) { OnJobEnded(slot); }};
    // What the page's jobs read of the device (UI thread).
    sensorpage::SensorReadout m_readout;
    // Level writes and restores waiting for the one under way, first pressed first.
    struct LevelWrite {
        int sensor = 0;
        QByteArray request;
    };
    std::deque<LevelWrite> m_levelWrites;
    // Between activation and deactivation: the refresh timer reads only then.
    bool m_active = false;
    // The texts shown last from the device: a write sends only what differs from them.
    std::array<QString, 2> m_shownR0;
    std::array<QString, 2> m_shownColdJunction;
    std::array<std::array<QString, sensorpage::kRealValueCount>, 2> m_shownRealValues;
};
