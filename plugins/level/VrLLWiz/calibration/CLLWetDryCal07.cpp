/*
 * Works out the torque-tube rate for the wet/dry calibration when the step is entered. Enter
 * queues one job that reads the TorqueRate parameter and the deflection, and its end callback
 * passes the record to Compute. Compute leaves the rate in Run().wetDry, where the rate-writing
 * step later picks it up.
 */
#include "calibration/CLLWetDryCal07.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"
#include "WizTexts.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/VrGlobal.h"

#include <cmath>

using namespace wizid;

namespace LLWetDryCal {

namespace {

constexpr std::size_t kTorqueRate = 8; // parameter 8 of command 128
constexpr float kNoMovement = 1e-6f;

} // namespace

CLLWetDryCal07::CLLWetDryCal07(WizardHost& host, WizardRun& run) : CWizStep(6099, host, run) {}

void CLLWetDryCal07::Enter()
{
    SetDlgItemText(IdResult, QStringLiteral("Reading Data..."));
    const int device = TakeDevice();
    if (Halted())
        return;
    if (device < 0) {
        SetText(IdResult, TxtNoDevice);
        return Host().ShowFinish();
    }
    const std::vector<Request> reads = {
        {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(levelcmd::Parameter::TorqueRate)},
        {levelcmd::kReadDiagnosticGroup, levelcmd::DiagnosticGroupRequest(levelcmd::DiagnosticGroup::Deflection)}};
    StartJob(SlotEnter, kJobLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 // A failed read halts the step before Compute, so rateComputed stays false.
                 if (!end.ok)
                     return Halt(end.failText);
                 Compute(end.record);
             });
}

void CLLWetDryCal07::Compute(const HartDevTable& record)
{
    WizardRun::WetDry& wetDry = Run().wetDry;
    wetDry.deflection = record.f32(MakerRecordOffset::Memory03100030);
    // The magnitude decides, so a deflection of -0.5 counts as movement while 0.0000005 does not.
    if (std::fabs(wetDry.deflection) < kNoMovement) {
        // Units take one byte per parameter and values four: parameter 8 has its unit at byte 8
        // and its float at byte 32 of their tables.
        const BYTE unit = record.u8(MakerRecordOffset::ByteTable128 + kTorqueRate);
        const float present = record.f32(MakerRecordOffset::FloatTable128 + 4 * kTorqueRate);
        wetDry.rate = static_cast<float>(VrGlobal::DevUnitChange(unit, present, levelwiz::kNewtonMetrePerDegree));
        SetText(IdResult, TxtDidNotMove);
    } else {
        const levelwiz::Displacer d{wetDry.volume, wetDry.length, wetDry.arm};
        wetDry.rate = levelwiz::WetDryRate(wetDry.lowerSg, wetDry.upperSg, d, wetDry.deflection);
        SetDlgItemText(IdResult, WizText(TxtRateCalibrated) + QLatin1Char('\n') + WizText(TxtMarkCoupling));
    }
    // Set on both paths, so a rate kept from the device is offered for writing too.
    wetDry.rateComputed = true;
}

} // namespace LLWetDryCal
