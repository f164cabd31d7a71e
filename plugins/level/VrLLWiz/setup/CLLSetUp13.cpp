/*
 * Prepares default alarm limits from the PV range when shown and sends them when the user goes on.
 * Enter keeps the variable, unit and limits from one read, so the three belong together; Next
 * builds the requests from them and sends them in one job.
 */
#include "setup/CLLSetUp13.h"

#include "WizIds.h"

#include "device/PageConversation.h"

using namespace wizid;

namespace LLSetUp {

CLLSetUp13::CLLSetUp13(WizardHost& host, WizardRun& run) : CWizStep(6076, host, run)
{
    SetTexts({{IdAlarmNote, TxtAlarmNote}, {IdDeadbandNote, TxtDeadbandNote}, {IdEnableNote, TxtEnableNote}});
}

void CLLSetUp13::Enter()
{
    if (TakeDevice() < 0)
        return;
    StartJob(SlotEnter, kReadLockWait,
             [reads = levelwiz::PvRangeReads()](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 m_variable = end.record.u8(DevTableOffset::PvBlock + DevTableOffset::VarDeviceVariable);
                 m_unit = end.record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
                 // A range of 20 to 120 has a span of 100 and gives the limits 120, 115, 25 and
                 // 20.
                 m_alarms = levelwiz::DefaultAlarms(end.record.f32(DevTableOffset::PvUpperRange),
                                                    end.record.f32(DevTableOffset::PvLowerRange));
                 m_read = true;
             });
}

CWizStep::Verdict CLLSetUp13::Next()
{
    if (!m_read)
        return Verdict::Go; // nothing was read from a device: nothing to write
    const std::optional<std::vector<Request>> writes = levelwiz::AlarmDefaultWrites(m_variable, m_unit, m_alarms);
    if (!writes) {
        Halt(TxtReadFailed); // the device reported a range that is no number
        return Verdict::Stay;
    }
    StartJob(SlotNext, kJobLockWait, [writes = *writes](device::PageConversation& talk) {
        // Every limit is sent; the step fails when any of them was not taken.
        JobEnd outcome{true, 0};
        for (const Request& write : writes) {
            // One request per call, so a refused limit does not hold back those after it.
            const JobEnd one = WriteAll(talk, {write});
            // Checked before the result, so a write cut short by a stop is not recorded as a
            // refusal.
            if (talk.Stopped())
                break;
            // A later success does not clear a failure; if the second and fourth are refused, the
            // fourth is reported.
            if (!one.ok)
                outcome = one;
        }
        return outcome;
    });
    return Verdict::Go;
}

} // namespace LLSetUp
