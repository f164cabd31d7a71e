/*
 * Lets the user edit the PV unit and range, keeping the values as read apart from what the edits
 * show. Enter reads and Show fills both; a change of unit recalculates the shown texts from the
 * stored range. Next passes the texts and the selected row to RangeWrites and acts on its verdict.
 * Show also leaves the application in the run's shared setup data for CLLSetUp14.
 */
#include "setup/CLLSetUp12.h"

#include "WizIds.h"

#include "device/PageConversation.h"
#include "global/TypedNumber.h"
#include "global/UnitSubsets.h"

#include <QComboBox>

using namespace wizid;

namespace LLSetUp {

CLLSetUp12::CLLSetUp12(WizardHost& host, WizardRun& run) : CWizStep(6075, host, run)
{
    SetTexts({{IdPvUnitLabel, TxtPvUnit}, {IdUrvLabel, TxtUrv}, {IdLrvLabel, TxtLrv}});
}

BOOL CLLSetUp12::OnInitDialog()
{
    CWizStep::OnInitDialog();
    if (auto* box = GetDlgItemAs<QComboBox>(IdPvUnit)) {
        // Length units fill the list until Show knows the application and can choose the fitting
        // table.
        InitComboString(*box, LengthUnitTable);
        box->setCurrentIndex(0);
    }
    return TRUE;
}

bool CLLSetUp12::OnCommandTable(UINT id, int code)
{
    if (id == static_cast<UINT>(IdPvUnit) && code == CBN_SELCHANGE) {
        OnSelChangePvUnit();
        return true;
    }
    return CWizStep::OnCommandTable(id, code);
}

void CLLSetUp12::Enter()
{
    if (TakeDevice() < 0)
        return;
    StartJob(SlotEnter, kReadLockWait,
             [reads = levelwiz::PvRangeReads()](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 Show(end.record);
             });
}

void CLLSetUp12::Show(const HartDevTable& record)
{
    m_shown.application = record.u8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable);
    m_shown.unit = record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
    Run().setup.pvApplication = m_shown.application;
    auto* box = GetDlgItemAs<QComboBox>(IdPvUnit);
    // The application must be stored before this lookup. If it has no unit table, the list stays
    // as it is.
    if (const std::optional<CodeTable> table = levelwiz::PvUnitTable(m_shown.application); table && box) {
        InitComboString(*box, *table);
        box->setCurrentIndex(table->GetIndexByCode(m_shown.unit));
    }
    // This must come before the range texts are set below: when the step is entered again m_read
    // is already true, and the call fills the edits from the previous range. The first time it
    // sets just the unit labels.
    OnSelChangePvUnit();
    m_range = {record.f32(DevTableOffset::PvUpperRange), record.f32(DevTableOffset::PvLowerRange)};
    // The rounded text is kept as shown, 2.5 as "2.500", to serve as the basis for comparison in
    // Next.
    m_shown.upper = QString::asprintf("%.3f", static_cast<double>(m_range.upper));
    m_shown.lower = QString::asprintf("%.3f", static_cast<double>(m_range.lower));
    SetDlgItemText(IdUrv, m_shown.upper);
    SetDlgItemText(IdLrv, m_shown.lower);
    m_read = true;
}

void CLLSetUp12::OnSelChangePvUnit()
{
    const auto* box = GetDlgItemAs<QComboBox>(IdPvUnit);
    const int row = box ? box->currentIndex() : -1;
    const std::optional<CodeTable> table = levelwiz::PvUnitTable(m_shown.application);
    // An unknown application or a row outside its table clears the unit labels and leaves the
    // range edits alone.
    const bool known = table && row >= 0 && row < table->count;
    const QString unit = known ? table->GetStr(row) : QString();
    SetDlgItemText(IdUrvUnit, unit);
    SetDlgItemText(IdLrvUnit, unit);
    if (!known || !m_read)
        return;
    const auto code = static_cast<BYTE>(table->GetCode(row));
    // Converting from the range as read, not from the edit's text, keeps rounding from building up
    // over several unit changes. It also replaces anything typed before the change.
    SetDlgItemText(IdUrv, levelwiz::RangeTextIn(m_shown.unit, m_range.upper, code));
    SetDlgItemText(IdLrv, levelwiz::RangeTextIn(m_shown.unit, m_range.lower, code));
}

CWizStep::Verdict CLLSetUp12::Next()
{
    if (!m_read)
        return Verdict::Go; // nothing was read from a device: nothing to compare or write
    const auto* box = GetDlgItemAs<QComboBox>(IdPvUnit);
    const QString upper = GetDlgItemText(IdUrv);
    const levelwiz::RangePlan plan =
        levelwiz::RangeWrites(m_shown, box ? box->currentIndex() : -1, upper, GetDlgItemText(IdLrv));
    if (plan.verdict == levelwiz::RangeVerdict::NotANumber) {
        // The verdict does not tell which entry is bad: if the upper one parses it must be the
        // lower. With both bad, the upper is refused first.
        RefuseEntry(ReadTypedNumber<float>(upper) ? IdLrv : IdUrv);
        return Verdict::Stay;
    }
    if (plan.verdict == levelwiz::RangeVerdict::Write)
        StartJob(SlotNext, kJobLockWait,
                 [writes = plan.writes](device::PageConversation& talk) { return WriteAll(talk, writes); });
    return Verdict::Go;
}

} // namespace LLSetUp
