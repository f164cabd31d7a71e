/*
 * Runs a read, compare and write cycle for one coded setting, driven wholly by the Choice given at
 * construction. Enter reads the code in a job and remembers its row; Next compares that row with
 * the selected one and starts a write if they differ. Until a first read has succeeded, Next lets
 * the user pass without writing.
 */
#include "setup/CCodeChoiceStep.h"

#include "rules/SetupRules.h"

#include "device/PageConversation.h"

#include <QComboBox>

CCodeChoiceStep::CCodeChoiceStep(UINT templateId, WizardHost& host, WizardRun& run, Choice choice)
    : CWizStep(templateId, host, run), m_choice(std::move(choice))
{
    SetTexts({{m_choice.caption, m_choice.captionText}});
}

void CCodeChoiceStep::Localize()
{
    CWizStep::Localize();
    FillList(m_choice.list, m_choice.rowTexts);
}

void CCodeChoiceStep::Enter()
{
    if (TakeDevice() < 0)
        return;
    // The requests are copied into the job, so it does not reach into the step while it talks to
    // the device.
    StartJob(SlotEnter, kReadLockWait,
             [reads = m_choice.reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 m_shownRow = m_choice.table.GetIndexByCode(end.record.u8(m_choice.recordOffset));
                 if (auto* box = GetDlgItemAs<QComboBox>(m_choice.list))
                     box->setCurrentIndex(m_shownRow);
                 m_read = true;
             });
}

CWizStep::Verdict CCodeChoiceStep::Next()
{
    if (!m_read)
        return Verdict::Go; // nothing was read from a device: nothing to compare or write
    const auto* box = GetDlgItemAs<QComboBox>(m_choice.list);
    // A missing combo box counts as row -1, the same as no selection.
    const std::optional<BYTE> code = levelwiz::ChangedCode(m_choice.table, m_shownRow, box ? box->currentIndex() : -1);
    if (code)
        StartJob(SlotNext, kJobLockWait,
                 [write = m_choice.write(*code)](device::PageConversation& talk) { return WriteAll(talk, {write}); });
    return Verdict::Go;
}
