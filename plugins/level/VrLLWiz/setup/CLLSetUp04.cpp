/*
 * Shows four dimensions as text and writes back those the user edited. Enter reads them in
 * parameter order; Show keeps each text and unit code beside what it displays. Next hands the kept
 * and the typed texts to DimensionWrites, which either names an entry to refuse or returns the
 * requests to send.
 */
#include "setup/CLLSetUp04.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/TableAliases.h"

using namespace wizid;

namespace LLSetUp {

namespace {

// The dimensions by their parameter: the edit, its unit label and the table the unit is named by.
struct Dimension {
    int edit;
    int unitLabel;
    CodeTable units;
};
// The position is the parameter number: it selects the request, the float, the unit byte and the
// edit to refuse, so the rows must stay in this order.
const Dimension kDimensionFields[levelwiz::kDimensions] = {
    {IdWeight, IdWeightUnitText, WeightUnitTable},
    {IdVolume, IdVolumeUnitText, VolumeUnitShortTable},
    {IdLength, IdLengthUnitText, LengthUnitTable},
    {IdArm, IdArmUnitText, LengthUnitTable},
};

} // namespace

CLLSetUp04::CLLSetUp04(WizardHost& host, WizardRun& run) : CWizStep(6021, host, run)
{
    SetTexts({{IdLengthLabel, TxtLength}, {IdWeightLabel, TxtWeight}, {IdVolumeLabel, TxtVolume}, {IdArmLabel, TxtArm}});
}

void CLLSetUp04::Enter()
{
    if (TakeDevice() < 0)
        return;
    std::vector<Request> reads;
    for (int i = 0; i < levelwiz::kDimensions; ++i)
        reads.push_back({levelcmd::kReadParameter, levelcmd::ReadParameterRequest(static_cast<levelcmd::Parameter>(i))});
    StartJob(SlotEnter, kReadLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 Show(end.record);
             });
}

void CLLSetUp04::Show(const HartDevTable& record)
{
    for (std::size_t i = 0; i < std::size(kDimensionFields); ++i) {
        const Dimension& field = kDimensionFields[i];
        // For the arm, i is 3: its value lies 12 bytes into the float table and its unit 3 bytes
        // into the byte table.
        const float value = record.f32(MakerRecordOffset::FloatTable128 + 4 * i);
        // The exact text is kept, 1.5 as "1.500000", so that an untouched edit compares equal and
        // rounding in the display does not look like a change.
        m_shown[i] = QString::asprintf("%f", static_cast<double>(value));
        m_units[i] = record.u8(MakerRecordOffset::ByteTable128 + i);
        SetDlgItemText(field.edit, m_shown[i]);
        SetDlgItemText(field.unitLabel, field.units.GetStrByCode(m_units[i]));
    }
    m_read = true;
}

CWizStep::Verdict CLLSetUp04::Next()
{
    if (!m_read)
        return Verdict::Go; // nothing was read from a device: nothing to compare or write
    levelwiz::DimensionTexts typed;
    for (std::size_t i = 0; i < std::size(kDimensionFields); ++i)
        typed[i] = GetDlgItemText(kDimensionFields[i].edit);
    const levelwiz::DimensionPlan plan = levelwiz::DimensionWrites(m_shown, typed, m_units);
    // The index names the dimension, so 2 refuses the length edit. Leaving here, before the job
    // starts, keeps valid entries from being written beside a bad one.
    if (plan.notANumber >= 0) {
        RefuseEntry(kDimensionFields[plan.notANumber].edit);
        return Verdict::Stay;
    }
    if (!plan.writes.empty())
        StartJob(SlotNext, kJobLockWait,
                 [writes = plan.writes](device::PageConversation& talk) { return WriteAll(talk, writes); });
    return Verdict::Go;
}

} // namespace LLSetUp
