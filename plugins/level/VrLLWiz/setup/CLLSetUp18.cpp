/*
 * Shows the torque tube's compensation table under the name of its material and writes back the
 * edited rows. Enter reads the material code and the table's entries in one job, whose callback
 * fills the caption and the list from the same record. The list then keeps the user's edits and
 * row marks, and Next hands it to WriteChangedRows in the base class.
 */
#include "setup/CLLSetUp18.h"

#include "rules/CompensationTables.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/SensorOptionLists.h"

using namespace wizid;

namespace LLSetUp {

namespace {

constexpr BYTE kTorqueTubeTable = 2;

} // namespace

CLLSetUp18::CLLSetUp18(WizardHost& host, WizardRun& run) : CTableStep(6081, host, run)
{
    SetTexts({{IdTubeTableLabel, 12042}});
}

CLLSetUp18::~CLLSetUp18() = default;

BOOL CLLSetUp18::OnInitDialog()
{
    CTableStep::OnInitDialog();
    m_table = MakeList(IdLowerTable, QStringLiteral("Coeff"));
    return TRUE;
}

void CLLSetUp18::Enter()
{
    if (TakeDevice() < 0)
        return;
    std::vector<Request> reads = {
        {levelcmd::kReadCode, levelcmd::ReadCodeRequest(levelcmd::Code::TorqueTubeMaterial)}};
    std::vector<levelwiz::TableEntry> entries;
    for (int e = 0; e < levelwiz::kSgEntries; ++e)
        entries.push_back({kTorqueTubeTable, static_cast<BYTE>(e)});
    const std::vector<Request> table = levelwiz::EntryReads(entries);
    // The material request stays first and the entry reads follow it, so the callback runs once,
    // with both in the record.
    reads.insert(reads.end(), table.begin(), table.end());
    StartJob(SlotEnter, kReadLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 const BYTE code = end.record.u8(MakerRecordOffset::ByteTable132);
                 SetDlgItemText(IdMaterialName, CodeTable(TorqueTubeMaterialTable).GetStrByCode(code));
                 // Fill also drops the change marks, so showing the step again discards edits that
                 // were not written.
                 if (m_table)
                     m_table->Fill(levelwiz::CompensationTableOf(end.record, kTorqueTubeTable));
             });
}

CWizStep::Verdict CLLSetUp18::Next()
{
    return WriteChangedRows({{kTorqueTubeTable, m_table.get()}});
}

} // namespace LLSetUp
