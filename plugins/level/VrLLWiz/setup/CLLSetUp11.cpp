/*
 * Puts the PV range into the order that the chosen action needs. Enter stores the range and its
 * unit as read; Next arranges the stored values and starts the write, even when the order is
 * already right. Without a successful read Next sends nothing and goes on.
 */
#include "setup/CLLSetUp11.h"

#include "WizIds.h"

#include "LevelCommandIds.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"

#include <QComboBox>

using namespace wizid;

namespace LLSetUp {

CLLSetUp11::CLLSetUp11(WizardHost& host, WizardRun& run) : CWizStep(6074, host, run)
{
    SetTexts({{IdActionLabel, TxtAction}});
}

BOOL CLLSetUp11::OnInitDialog()
{
    CWizStep::OnInitDialog();
    if (auto* box = GetDlgItemAs<QComboBox>(IdAction))
        box->setCurrentIndex(0);
    return TRUE;
}

void CLLSetUp11::Localize()
{
    CWizStep::Localize();
    // Next takes row 0 as direct and row 1 as reverse, so this order is fixed.
    FillList(IdAction, {TxtDirect, TxtReverse});
}

void CLLSetUp11::Enter()
{
    if (TakeDevice() < 0)
        return;
    const std::vector<Request> reads = {{levelcmd::kReadOutputInformation, {}}};
    StartJob(SlotEnter, kReadLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 // The choice keeps what the user chose last.
                 m_range = {end.record.f32(DevTableOffset::PvUpperRange), end.record.f32(DevTableOffset::PvLowerRange)};
                 // The range is written back together with its unit, so the unit has to come from
                 // the same read.
                 m_unit = end.record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
                 m_read = true;
             });
}

CWizStep::Verdict CLLSetUp11::Next()
{
    if (!m_read)
        return Verdict::Go; // nothing was read from a device: nothing to write
    const auto* box = GetDlgItemAs<QComboBox>(IdAction);
    // No combo box or no selection falls back to direct.
    const levelwiz::Action action =
        box && box->currentIndex() >= 1 ? levelwiz::Action::Reverse : levelwiz::Action::Direct;
    // With 0 read as upper and 10 as lower, direct gives upper 10 and lower 0, while reverse keeps
    // them as they are.
    const levelwiz::RangeValues range = levelwiz::RangeForAction(action, m_range);
    const std::optional<QByteArray> write = levelcmd::RangeValuesRequest(m_unit, range.upper, range.lower);
    if (!write) {
        Halt(TxtReadFailed); // the device reported a range that is no number
        return Verdict::Stay;
    }
    StartJob(SlotNext, kJobLockWait, [request = Request{levelcmd::kWriteRangeValues, *write}](
                                         device::PageConversation& talk) { return WriteAll(talk, {request}); });
    return Verdict::Go;
}

} // namespace LLSetUp
