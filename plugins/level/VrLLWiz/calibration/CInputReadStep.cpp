/*
 * Reads the calibration inputs from the device in two passes and computes the run's rate from
 * them. Enter checks the angles, takes the device and starts a job whose second pass depends on
 * what the first one read; when the job ends well, Compute works on the record it brought back.
 * The levels and angles must already be in the run, and the result is left there as levels.rate
 * and levels.rateAccepted.
 */
#include "calibration/CInputReadStep.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;
using levelcmd::Parameter;

CInputReadStep::CInputReadStep(UINT templateId, WizardHost& host, WizardRun& run, bool twoPoint)
    : CWizStep(templateId, host, run), m_bTwoPoint(twoPoint)
{
}

void CInputReadStep::Enter()
{
    const WizardRun::Levels& levels = Run().levels;
    // Equal angles pass this test and go on to the reads.
    if (m_bTwoPoint && levels.angle1 > levels.angle2) {
        SetText(IdResult, TxtAngleOrder);
        return Host().ShowFinish();
    }
    SetText(IdResult, TxtMarkCoupling);
    if (TakeDevice() < 0)
        return;
    // A copy for the job, so that it needs no access to the step while it talks to the device.
    const bool twoPoint = m_bTwoPoint;
    StartJob(
        SlotEnter, kJobLockWait,
        [twoPoint](device::PageConversation& talk) {
            const std::vector<Request> inputs = {
                {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(Parameter::DisplacerVolume)},
                {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(Parameter::DisplacerLength)},
                {levelcmd::kReadParameter, levelcmd::ReadParameterRequest(Parameter::RodLength)},
                {levelcmd::kReadCode, levelcmd::ReadCodeRequest(levelcmd::Code::RtdInstalled)},
                {levelcmd::kReadVariableAssignments, {}},
                {levelcmd::kReadDynamicVariables, {}},
            };
            const JobEnd read = ReadAll(talk, inputs);
            if (!read.ok)
                return read;
            const HartDevTable& r = talk.Record();
            // The application and the RTD state come from the pass just finished, so the table
            // requests cannot join the first list.
            const int application = r.u8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable);
            const bool whole = !twoPoint || levelwiz::RtdInstalled(r);
            std::vector<Request> tables;
            for (const levelwiz::TableEntry& e : levelwiz::CalibrationSgReads(application, whole))
                tables.push_back({levelcmd::kReadCompensationEntry,
                                  levelcmd::ReadCompensationEntryRequest(
                                      static_cast<levelcmd::CompensationTable>(e.table), e.entry)});
            return ReadAll(talk, tables);
        },
        [this](const JobEnd& end) {
            if (!end.ok)
                return Halt(end.failText);
            Compute(end.record);
        });
}

void CInputReadStep::Compute(const HartDevTable& record)
{
    // Keep this the same test as in the job: otherwise InputsOf could be told to use entries that
    // this step did not read. When it is false, one entry is used.
    const bool whole = !m_bTwoPoint || levelwiz::RtdInstalled(record);
    const levelwiz::CalibrationInputs in = levelwiz::InputsOf(record, whole ? levelwiz::kSgEntries : 1);
    WizardRun::Levels& levels = Run().levels;
    const float level1 = levelwiz::LevelForRate(in.application, in.pvUnit, levels.level1);
    std::optional<float> rate;
    if (m_bTwoPoint) {
        const float level2 = levelwiz::LevelForRate(in.application, in.pvUnit, levels.level2);
        rate = levelwiz::TwoPointRate(in.application, in.lowerSg, in.upperSg, in.displacer, level1, level2,
                                      levels.angle1, levels.angle2);
    } else {
        rate = levelwiz::SinglePointRate(in.application, in.lowerSg, in.upperSg, in.displacer, level1,
                                         levels.angle1);
    }
    // When no rate can be computed, 0 is stored and rateAccepted becomes false.
    levels.rate = rate.value_or(0.0f);
    // The test for a rate stands before *rate, since an empty optional must not be read. An angle
    // not marked as read also rejects the rate, though the number itself is still stored.
    levels.rateAccepted = levels.angle1Read && (!m_bTwoPoint || levels.angle2Read) && rate
        && levelwiz::RateAccepted(*rate);
}
