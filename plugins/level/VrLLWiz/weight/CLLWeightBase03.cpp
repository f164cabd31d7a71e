/*
 * Shows the first suggested weight and, for Level and Interface, starts a job that reads the
 * fluids' SG and leaves their difference in the run as DeltaSg. With no device, or for another
 * application, the step ends once the text is set.
 */
#include "weight/CLLWeightBase03.h"

#include "rules/CalibrationRules.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

using namespace wizid;

namespace LLWeightBase {

CLLWeightBase03::CLLWeightBase03(WizardHost& host, WizardRun& run) : CWizStep(6104, host, run)
{
    SetTexts({{IdNote, 12085}});
}

void CLLWeightBase03::Enter()
{
    levelwiz::WeightCalData& weight = Run().weight;
    SetDlgItemText(IdSuggested1,
                   QString::asprintf("%f ", static_cast<double>(weight.Suggested1)) + weight.UnitName);
    if (TakeDevice() < 0)
        return;
    // Density needs no SG: its weights stand for densities.
    if (weight.AppIndex != levelwiz::AppLevel && weight.AppIndex != levelwiz::AppInterface)
        return;
    // One flag governs both ends of the job: which entries are requested, and how many InputsOf
    // takes from the record. Changing one without the other would make the two disagree.
    const bool whole = Run().weightRtdInstalled;
    std::vector<Request> reads;
    // Compensated SG is taken at the process temperature, which is read with them.
    if (whole)
        reads.push_back({levelcmd::kReadDynamicVariables, {}});
    for (const levelwiz::TableEntry& e : levelwiz::CalibrationSgReads(weight.AppIndex, whole))
        reads.push_back({levelcmd::kReadCompensationEntry,
                         levelcmd::ReadCompensationEntryRequest(static_cast<levelcmd::CompensationTable>(e.table),
                                                                e.entry)});
    // The request list is captured by value because it is a local of Enter, so the job does not
    // depend on it outliving this call.
    StartJob(SlotEnter, kReadLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this, whole](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 const levelwiz::CalibrationInputs in = levelwiz::InputsOf(end.record, whole ? levelwiz::kSgEntries : 1);
                 levelwiz::WeightCalData& w = Run().weight;
                 // Level subtracts nothing, so DeltaSg is the lower SG itself; for Interface, 1.0
                 // below and 0.8 above give 0.2.
                 w.DeltaSg = in.lowerSg - (w.AppIndex == levelwiz::AppInterface ? in.upperSg : 0.0f);
             });
}

} // namespace LLWeightBase
