/*
 * Builds the edit lists for the table steps and turns their marked rows into write requests. A
 * derived step makes its lists with MakeList when the dialog opens, fills them after reading, and
 * passes them to WriteChangedRows from its Next. Lists that could not be made are null and are
 * skipped.
 */
#include "setup/CTableStep.h"

#include "rules/CompensationTables.h"

#include "WizIds.h"
#include "WizTexts.h"

#include "platform/Prompts.h"

using namespace wizid;

std::unique_ptr<CompensationList> CTableStep::MakeList(int listId, const QString& valueHeader)
{
    auto* list = GetDlgItemAs<CEditListCtrl>(listId);
    if (!list)
        return nullptr;
    return std::make_unique<CompensationList>(*list, valueHeader, [this] {
        platform::MessageBox(GetSafeHwnd(), WizText(TxtNotANumber), QString(), MB_OK | MB_ICONERROR);
    });
}

CWizStep::Verdict CTableStep::WriteChangedRows(const std::vector<std::pair<BYTE, const CompensationList*>>& tables)
{
    std::vector<Request> writes;
    for (const auto& [table, list] : tables) {
        if (!list)
            continue;
        const std::optional<std::vector<Request>> rows = levelwiz::ChangedRowWrites(table, list->Rows());
        // One bad row in one list stops the whole step here, before the job starts, so no list is
        // written in part.
        if (!rows) {
            platform::MessageBox(GetSafeHwnd(), WizText(TxtNotANumber), QString(), MB_OK | MB_ICONERROR);
            return Verdict::Stay;
        }
        writes.insert(writes.end(), rows->begin(), rows->end());
    }
    if (writes.empty() || TakeDevice() < 0)
        return Halted() ? Verdict::Stay : Verdict::Go;
    StartJob(SlotNext, kJobLockWait, [writes](device::PageConversation& talk) { return WriteEvery(talk, writes); });
    return Verdict::Go;
}
