// The sensor page's buttons and boxes (UI thread): each checks what the user typed and chose,
// builds the requests of its job from the controls and starts it.

#include "VrDlgSensor.h"

#include "SensorTexts.h"
#include "SensorView.h"
#include "TemperatureCommandIds.h"

#include "device/PageConversation.h"
#include "platform/Prompts.h"

#include <QComboBox>

using namespace sensorpage;

// FillWiring fits the wire counts to the new type. UpdateControls follows because the type also
// decides whether the cold-junction box is offered and, for sensor 2, whether the rest of its
// column is open.
void VrDlgSensor::OnTypeChanged(int sensor)
{
    FillWiring(sensor);
    UpdateControls();
}

// Needs no sensor index: UpdateControls looks at the mode in both cold-junction boxes.
void VrDlgSensor::OnColdJunctionChanged()
{
    UpdateControls();
}

void VrDlgSensor::ApplySensorConfig(int sensor)
{
    const auto s = static_cast<std::size_t>(sensor);
    const auto& device = m_readout.sensors[s].setting;
    // The device's own setting goes into the requests beside the user's choices, so Apply does
    // nothing until a reading has brought it.
    if (m_nDevIndex < 0 || !device)
        return;
    const SensorColumnIds& c = m_ids.sensors[s];
    const SettingChoice choice{Choice(c.type), Choice(c.wiring), Choice(c.cold)};
    const ColdJunctionCheck check = CheckColdJunction(m_variant, choice.mode, GetDlgItemText(c.preset), m_readout.bounds);
    // Checked before the missing choices below, which end the call without a message. If the check
    // asks for it, the edit gets the text last shown back before the box opens.
    if (!check.value) {
        QString text = SenText(check.textId);
        if (m_variant == Variant::DualSensor)
            text = NameBounds(text, check.lower, check.upper);
        if (check.resetEdit)
            SetDlgItemText(c.preset, m_shownColdJunction[s]);
        Say(text, MB_OK | MB_ICONWARNING);
        return;
    }
    if (choice.type < 0 || choice.wires < 0 || choice.mode < 0)
        return;
    const std::vector<DeviceRequest> requests = SensorSettingRequests(m_variant, sensor, *device, choice, *check.value);
    if (requests.empty())
        return;
    // The list is copied in, because the body runs on a worker after this method has returned.
    // When the slot ends, OnJobEnded has the setting read back.
    StartJob(SlotSetting, [requests](device::PageConversation& talk, Answers& answers) {
        WriteSensorSetting(talk, answers, requests);
    });
}

void VrDlgSensor::CheckR0(int sensor)
{
    if (m_nDevIndex < 0)
        return;
    const auto s = static_cast<std::size_t>(sensor);
    const QString text = GetDlgItemText(m_ids.sensors[s].r0);
    const std::optional<float> factor = ReadR0Factor(text);
    // ShowSensorValues redraws both columns, so other entries not yet applied go back to the
    // readout's values as well.
    if (!factor) {
        Say(SenText(TxtR0OutOfLimit));
        ShowSensorValues(); // the device's factor back in the edit
        return;
    }
    // Pressing the button on an untouched factor starts no job.
    if (!TextChanged(text, m_shownR0[s]))
        return;
    const std::optional<QByteArray> request = tempcmd::R0FactorRequest(tempcmd::SensorOfIndex(sensor), *factor);
    if (!request)
        return;
    StartJob(SlotR0, [request = *request](device::PageConversation& talk, Answers& answers) {
        WriteR0(talk, answers, request);
    });
}

void VrDlgSensor::AskCalibration(int sensor, Calibration kind, int step)
{
    // Indexed by Calibration, so the order has to stay TwoWireZero, Thermocouple, Rtd. All RTD
    // steps share one question.
    static constexpr int kQuestions[] = {TxtAskTwoWireZero, TxtAskThermocouple, TxtAskRtd};
    if (platform::MessageBox(GetSafeHwnd(), SenText(kQuestions[static_cast<int>(kind)]), QString(), MB_YESNO) != IDYES)
        return;
    // Tested after the box closes, since events are still handled while it is open and the index
    // may have changed.
    if (m_nDevIndex < 0)
        return;
    StartJob(SlotCalibrate, [variant = m_variant, sensor, kind, step](device::PageConversation& talk, Answers&) {
        Calibrate(talk, variant, sensor, kind, step);
    });
}

void VrDlgSensor::DownloadRealValues(int sensor)
{
    const auto s = static_cast<std::size_t>(sensor);
    const SensorColumnIds& c = m_ids.sensors[s];
    std::array<QString, kRealValueCount> texts;
    for (std::size_t v = 0; v < kRealValueCount; ++v)
        texts[v] = GetDlgItemText(c.realValues[v]);
    const RealValuesCheck check = CheckRealValues(m_variant, sensor, texts);
    if (!check.values) {
        // Only the refused edit is put back; the others keep what was typed. refused must be a
        // valid index whenever values is missing.
        const auto refused = static_cast<std::size_t>(check.refused);
        SetDlgItemText(c.realValues[refused], m_shownRealValues[s][refused]);
        Say(SenText(check.textId), MB_OK | MB_ICONWARNING);
        return;
    }
    // One changed text is enough, and the request then carries the whole set: with only the 2000
    // ohm edit changed, the other three values are sent along.
    bool changed = false;
    for (std::size_t v = 0; v < kRealValueCount; ++v)
        changed = changed || TextChanged(texts[v], m_shownRealValues[s][v]);
    if (!changed)
        return;
    const std::optional<QByteArray> request = tempcmd::RealValuesRequest(tempcmd::SensorOfIndex(sensor), *check.values);
    if (!request)
        return;
    StartJob(SlotRealValues, [sensor, request = *request](device::PageConversation& talk, Answers& answers) {
        WriteRealValues(talk, answers, sensor, request);
    });
}

void VrDlgSensor::WriteHotBackupSwitch()
{
    // A box without a selection sends nothing; the item's data is the switch (0 off, 1 on).
    const int choice = Choice(m_ids.hotBackup.box);
    if (m_nDevIndex < 0 || choice < 0)
        return;
    // The ZV718 family says only a failure, as an error; the box then shows what the device holds.
    const HotBackupTexts texts = m_variant == Variant::DualSensor
        ? HotBackupTexts{SenText(TxtHotBackSet), SenText(TxtHotBackSetFailed)}
        : HotBackupTexts{QString(), SpecText(TxtHotBackupError), MB_OK | MB_ICONERROR};
    StartJob(SlotHotBackup, [request = tempcmd::HotBackupRequest(choice == 1), texts](device::PageConversation& talk,
                                                                                     Answers& answers) {
        HotBackupCommand(talk, answers, tempcmd::kWriteHotBackup, request, texts);
    });
}

void VrDlgSensor::ResumeHotBackup()
{
    if (m_nDevIndex < 0)
        return;
    const HotBackupTexts texts{SenText(TxtHotBackResumed), SenText(TxtHotBackResumeFailed)};
    // This is a sub-code of the factory command, yet it runs on SlotHotBackup and reports its
    // outcome as the switch does.
    StartJob(SlotHotBackup, [texts](device::PageConversation& talk, Answers& answers) {
        HotBackupCommand(talk, answers, tempcmd::kFactoryOperation,
                         tempcmd::FactoryOperationRequest(tempcmd::FactoryOperation::ReturnFromHotBackup), texts);
    });
}

void VrDlgSensor::AskFactoryOperation(int button)
{
    using tempcmd::FactoryOperation;
    // Saving is the fallback for an id neither branch below names, so a further button needs a
    // branch of its own.
    FactoryOperation operation = FactoryOperation::SaveAsFactorySetting;
    QString question = SpecText(TxtAskSaveFactory);
    if (button == IdRestoreDefaultFactory) {
        operation = FactoryOperation::RestoreDefaultFactorySetting;
        question = SenText(TxtAskRestoreDefaultFactory);
    } else if (button == IdRestoreFactory) {
        operation = FactoryOperation::RestoreFactorySetting;
        question = SenText(TxtAskRestoreFactory);
    }
    if (platform::MessageBox(GetSafeHwnd(), question, QString(), MB_YESNO) != IDYES || m_nDevIndex < 0)
        return;
    StartJob(SlotFactory, [operation](device::PageConversation& talk, Answers&) {
        // Qualified because the using declaration above makes the bare name mean the enumeration,
        // not the page's method.
        VrDlgSensor::FactoryOperation(talk, operation);
    });
}

void VrDlgSensor::ApplyLevelPoint(int sensor)
{
    const SensorColumnIds& c = m_ids.sensors[static_cast<std::size_t>(sensor)];
    const int point = Choice(c.point);
    if (m_nDevIndex < 0 || point < 0)
        return;
    // Unlike the R0 factor, the value is not compared with the one shown, so an unchanged one is
    // written too.
    const std::optional<float> metres = ReadLevelValue(GetDlgItemText(c.level));
    if (!metres) {
        Say(InvalidNumberText());
        return;
    }
    const auto request = tempcmd::LevelPointRequest(point == 0 ? tempcmd::LevelPoint::Zero : tempcmd::LevelPoint::One, *metres);
    if (request)
        QueueLevelWrite(sensor, *request);
}

// The request names no point, so none has to be chosen. It shares the queue with ApplyLevelPoint:
// an Apply pressed earlier is written first.
void VrDlgSensor::RestoreLevelPoints(int sensor)
{
    // No question: the device's default points are what a restore asks for.
    if (m_nDevIndex >= 0)
        QueueLevelWrite(sensor, tempcmd::RestoreLevelPointsRequest());
}
