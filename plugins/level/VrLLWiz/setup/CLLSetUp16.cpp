/*
 * Shows and edits the SG compensation tables for the fluids the PV application uses. Enter reads
 * the application first and then the tables it calls for; Show fills or clears the two lists, and
 * Next passes both to WriteChangedRows.
 */
#include "setup/CLLSetUp16.h"

#include "rules/CompensationTables.h"

#include "WizIds.h"

#include "LevelCommandIds.h"

#include "device/PageConversation.h"

using namespace wizid;

namespace LLSetUp {

CLLSetUp16::CLLSetUp16(WizardHost& host, WizardRun& run) : CTableStep(6079, host, run)
{
    SetTexts({{IdTablesNote, 12038}, {IdLowerTableLabel, 12039}, {IdUpperTableLabel, 12040}});
}

CLLSetUp16::~CLLSetUp16() = default;

BOOL CLLSetUp16::OnInitDialog()
{
    CTableStep::OnInitDialog();
    m_lower = MakeList(IdLowerTable, QStringLiteral("SGU"));
    m_upper = MakeList(IdUpperTable, QStringLiteral("SGU"));
    return TRUE;
}

void CLLSetUp16::Enter()
{
    if (TakeDevice() < 0)
        return;
    // The PV's application decides the tables; the record may hold none read yet, or an old one.
    StartJob(SlotEnter, kReadLockWait, [](device::PageConversation& talk) {
        const JobEnd assignment = ReadAll(talk, {{levelcmd::kReadVariableAssignments, {}}});
        if (!assignment.ok)
            return assignment;
        // The table reads depend on the application just placed in the record, so they cannot be
        // put together before the first read ends.
        return ReadAll(talk, levelwiz::EntryReads(levelwiz::FluidTableReads(levelwiz::PvApplicationOf(talk.Record()))));
    }, [this](const JobEnd& end) {
        if (!end.ok)
            return Halt(end.failText);
        Show(end.record);
    });
}

void CLLSetUp16::Show(const HartDevTable& record)
{
    // The lists are made in OnInitDialog; without both there is nothing to fill, and Next goes on
    // without writing.
    if (!m_lower || !m_upper)
        return;
    const int application = levelwiz::PvApplicationOf(record);
    // Refreshes the shared value, as the application may differ from the one an earlier step read.
    Run().setup.pvApplication = application;
    const bool lower = levelwiz::ShowsLowerFluid(application);
    const bool upper = levelwiz::ShowsUpperFluid(application);
    m_lower->SetEnabled(lower);
    m_upper->SetEnabled(upper);
    // Table 1 belongs to the lower fluid and table 0 to the upper. An unused list is emptied so
    // that rows from an earlier visit do not stay in it.
    if (lower)
        m_lower->Fill(levelwiz::CompensationTableOf(record, 1));
    else
        m_lower->Clear();
    if (upper)
        m_upper->Fill(levelwiz::CompensationTableOf(record, 0));
    else
        m_upper->Clear();
}

CWizStep::Verdict CLLSetUp16::Next()
{
    if (!m_lower || !m_upper)
        return Verdict::Go;
    // The table numbers must pair with the lists as in Show, or one fluid's rows would go to the
    // other's table.
    return WriteChangedRows({{1, m_lower.get()}, {0, m_upper.get()}});
}

} // namespace LLSetUp
