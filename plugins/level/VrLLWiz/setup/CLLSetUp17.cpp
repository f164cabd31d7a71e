/*
 * Lets the user pick the torque tube material from a combo box filled from
 * TorqueTubeMaterialTable. Enter reads the device's code in a job, and its callback turns the code
 * into a list row, kept in m_nMaterialRow and shown in the box. Next compares the box with that
 * row and starts a write job when they differ, so Enter's result decides whether Next has
 * something to send.
 */
#include "setup/CLLSetUp17.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/SensorOptionLists.h"

#include <QComboBox>

using namespace wizid;

namespace LLSetUp {

CLLSetUp17::CLLSetUp17(WizardHost& host, WizardRun& run) : CWizStep(6080, host, run)
{
    SetTexts({{IdMaterialLabel, 12041}});
}

BOOL CLLSetUp17::OnInitDialog()
{
    CWizStep::OnInitDialog();
    if (auto* box = GetDlgItemAs<QComboBox>(IdMaterial)) {
        InitComboString(*box, TorqueTubeMaterialTable); // the names as the table holds them
        box->setCurrentIndex(0);
    }
    return TRUE;
}

void CLLSetUp17::Enter()
{
    if (TakeDevice() < 0)
        return;
    const Request read{levelcmd::kReadCode, levelcmd::ReadCodeRequest(levelcmd::Code::TorqueTubeMaterial)};
    StartJob(SlotEnter, kReadLockWait, [read](device::PageConversation& talk) { return ReadAll(talk, {read}); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 // The material is code 0, so its byte is the first of the command 132 table and
                 // needs no offset.
                 const BYTE code = end.record.u8(MakerRecordOffset::ByteTable132);
                 // A code missing from the table gives -1, which leaves the box with no selection;
                 // Next then writes nothing until the user picks a material.
                 m_nMaterialRow = CodeTable(TorqueTubeMaterialTable).GetIndexByCode(code);
                 if (auto* box = GetDlgItemAs<QComboBox>(IdMaterial))
                     box->setCurrentIndex(m_nMaterialRow);
             });
}

CWizStep::Verdict CLLSetUp17::Next()
{
    const auto* box = GetDlgItemAs<QComboBox>(IdMaterial);
    const int row = box ? box->currentIndex() : -1;
    // No choice, or the device's own: nothing to write.
    if (row < 0 || row == m_nMaterialRow || TakeDevice() < 0)
        return Halted() ? Verdict::Stay : Verdict::Go;
    const auto code = static_cast<BYTE>(CodeTable(TorqueTubeMaterialTable).GetCode(row));
    const Request write{levelcmd::kWriteCode, levelcmd::CodeRequest(levelcmd::Code::TorqueTubeMaterial, code)};
    StartJob(SlotNext, kJobLockWait, [write](device::PageConversation& talk) { return WriteAll(talk, {write}); });
    return Verdict::Go;
}

} // namespace LLSetUp
