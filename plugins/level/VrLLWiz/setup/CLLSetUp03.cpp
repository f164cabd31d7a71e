/*
 * Keeps three unit lists in step with the device, using one table of combo, code table and command
 * code for filling, reading and showing. Enter first resets the level offset, then reads the
 * codes; Show turns them into rows and stores these as the basis for comparison. Next compares the
 * stored rows with the selected ones and starts a job for the differences.
 */
#include "setup/CLLSetUp03.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/TableAliases.h"

#include <QComboBox>

using namespace wizid;

namespace LLSetUp {

namespace {

// The unit lists, each with its table and the code of command 132 that holds its unit.
struct UnitList {
    int combo;
    CodeTable table;
    levelcmd::Code code;
};
// The order weight, volume, length is also the order of the rows handed to UnitRows, so a change
// here must be matched in Show and Selected.
const UnitList kUnitLists[] = {
    {IdWeightUnits, WeightUnitTable, levelcmd::Code::WeightUnit},
    {IdVolumeUnits, VolumeUnitShortTable, levelcmd::Code::VolumeUnit},
    {IdLengthUnits, LengthUnitTable, levelcmd::Code::LengthUnit},
};

} // namespace

CLLSetUp03::CLLSetUp03(WizardHost& host, WizardRun& run) : CWizStep(6018, host, run)
{
    SetTexts({{IdLengthUnitsLabel, TxtLengthUnits},
              {IdWeightUnitsLabel, TxtWeightUnits},
              {IdVolumeUnitsLabel, TxtVolumeUnits}});
}

BOOL CLLSetUp03::OnInitDialog()
{
    CWizStep::OnInitDialog();
    // The lists need their rows before Show can select one of them.
    for (const UnitList& list : kUnitLists)
        if (auto* box = GetDlgItemAs<QComboBox>(list.combo))
            InitComboString(*box, list.table);
    return TRUE;
}

void CLLSetUp03::Enter()
{
    if (TakeDevice() < 0)
        return;
    std::vector<Request> reads;
    for (const UnitList& list : kUnitLists)
        reads.push_back({levelcmd::kReadCode, levelcmd::ReadCodeRequest(list.code)});
    // This job writes before it reads, so it waits for the lock as the writing jobs do, not with
    // kReadLockWait.
    StartJob(
        SlotEnter, kJobLockWait,
        [reads](device::PageConversation& talk) {
            // A failed reset ends the job before any unit is read, and its text reaches Halt
            // below.
            const JobEnd reset = ResetLevelOffset(talk);
            return reset.ok ? ReadAll(talk, reads) : reset;
        },
        [this](const JobEnd& end) {
            if (!end.ok)
                return Halt(end.failText);
            Show(end.record);
        });
}

void CLLSetUp03::Show(const HartDevTable& record)
{
    int rows[3];
    for (std::size_t i = 0; i < std::size(kUnitLists); ++i) {
        const UnitList& list = kUnitLists[i];
        // The command code doubles as the offset into the byte table: the weight unit, code 1, is
        // one byte after its start.
        const BYTE code = record.u8(MakerRecordOffset::ByteTable132 + static_cast<std::size_t>(list.code));
        rows[i] = list.table.GetIndexByCode(code);
        if (auto* box = GetDlgItemAs<QComboBox>(list.combo))
            box->setCurrentIndex(rows[i]);
    }
    m_shown = {rows[0], rows[1], rows[2]};
    m_read = true;
}

levelwiz::UnitRows CLLSetUp03::Selected() const
{
    int rows[3];
    for (std::size_t i = 0; i < std::size(kUnitLists); ++i) {
        const auto* box = GetDlgItemAs<QComboBox>(kUnitLists[i].combo);
        // A combo box that is not there gives -1, as does one with nothing selected.
        rows[i] = box ? box->currentIndex() : -1;
    }
    return {rows[0], rows[1], rows[2]};
}

CWizStep::Verdict CLLSetUp03::Next()
{
    if (!m_read)
        return Verdict::Go; // nothing was read from a device: nothing to compare or write
    const std::vector<Request> writes = levelwiz::UnitWrites(m_shown, Selected());
    if (!writes.empty())
        StartJob(SlotNext, kJobLockWait, [writes](device::PageConversation& talk) { return WriteAll(talk, writes); });
    return Verdict::Go;
}

} // namespace LLSetUp
