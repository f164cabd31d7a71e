/*
 * Edits one specific gravity for each process fluid instead of a whole compensation table. Enter
 * takes the application from the run, adapts the controls to it and reads the SGs; the callback
 * sets m_bRead and fills the edits. Leaving an edit updates its member, and Next reads the edits
 * once more before building the writes. Next then moves the host close to its end, so the table
 * steps in between are passed over.
 */
#include "setup/CLLSetUp20.h"

#include "rules/CompensationTables.h"

#include "WizIds.h"

#include "device/PageConversation.h"
#include "fieldlink/MakerRecordOffsets.h"
#include "global/TypedNumber.h"

#include <QLineEdit>

using namespace wizid;

namespace LLSetUp {

namespace {

// The SG of entry 0 of the lower (table 1) and the upper fluid's table (table 0) in the record.
constexpr std::size_t kLowerSgAt = MakerRecordOffset::PairTable142 + 80 + 4;
// A table has ten entries of two 4-byte floats, temperature then SG, so it spans 80 bytes. The
// upper SG is therefore at +4, and the lower one, in the table after it, at +84.
constexpr std::size_t kUpperSgAt = MakerRecordOffset::PairTable142 + 4;
// The finish step's index in the setup wizard, less one: Next goes on from here.
constexpr int kBeforeFinish = 15;

} // namespace

CLLSetUp20::CLLSetUp20(WizardHost& host, WizardRun& run) : CWizStep(6110, host, run)
{
    SetTexts({{IdNote, 12089}, {IdCaption2, 12090}});
}

BOOL CLLSetUp20::OnInitDialog()
{
    CWizStep::OnInitDialog();
    TakeOnLeave(IdLowerSg, m_fLowerSg);
    TakeOnLeave(IdUpperSg, m_fUpperSg);
    return TRUE;
}

void CLLSetUp20::TakeOnLeave(int editId, float& sg)
{
    auto* edit = GetDlgItemAs<QLineEdit>(editId);
    if (!edit)
        return;
    // The lambda keeps a reference to sg, so the argument must live as long as the edit; both
    // callers pass a member of the step.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, edit, editId, &sg] {
        if (const std::optional<float> value = ReadTypedNumber<float>(edit->text()))
            sg = *value;
        // Shown after a valid entry too, which puts the number into the common format: 0.85
        // becomes 0.850000.
        ShowSg(editId, sg);
    });
}

void CLLSetUp20::ShowSg(int editId, float sg)
{
    SetDlgItemText(editId, QString::asprintf("%f", static_cast<double>(sg)));
}

void CLLSetUp20::Enter()
{
    m_nApplication = Run().setup.pvApplication;
    const std::vector<levelwiz::TableEntry> entries = levelwiz::FluidSgReads(m_nApplication);
    const bool upper = m_nApplication != levelwiz::AppLevel;
    for (int id : {IdUpperSg, IdCaption2})
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(upper);
    // An application whose tables are not known here is neither read nor written.
    for (int id : {IdLowerSg, IdUpperSg})
        EnableButton(id, !entries.empty());
    // This comes after the controls are set up, so they suit the application even when nothing is
    // read.
    if (entries.empty() || TakeDevice() < 0)
        return;
    const std::vector<Request> reads = levelwiz::EntryReads(entries);
    StartJob(SlotEnter, kReadLockWait, [reads](device::PageConversation& talk) { return ReadAll(talk, reads); },
             [this](const JobEnd& end) {
                 if (!end.ok)
                     return Halt(end.failText);
                 // What the edits show is the SG until the user types another.
                 m_bRead = true;
                 m_fLowerSg = end.record.f32(kLowerSgAt);
                 m_fUpperSg = end.record.f32(kUpperSgAt);
                 ShowSg(IdLowerSg, m_fLowerSg);
                 ShowSg(IdUpperSg, m_fUpperSg);
             });
}

CWizStep::Verdict CLLSetUp20::Next()
{
    const bool upper = m_nApplication == levelwiz::AppInterface;
    // Pressing Next need not follow an editingFinished signal, so the texts are read again here. A
    // text that is no number keeps the user on the step before a request is built.
    if (m_bRead) {
        const std::optional<float> lower = TypedNumber(IdLowerSg);
        if (!lower)
            return Verdict::Stay;
        m_fLowerSg = *lower;
        if (upper) {
            const std::optional<float> typed = TypedNumber(IdUpperSg);
            if (!typed)
                return Verdict::Stay;
            m_fUpperSg = *typed;
        }
    }
    const std::optional<std::vector<Request>> writes = levelwiz::FluidSgWrites(m_nApplication, m_fLowerSg, m_fUpperSg);
    // Without m_bRead the members may still hold their initial 0.0, which must not reach the
    // device.
    if (m_bRead && writes && !writes->empty() && TakeDevice() >= 0)
        StartJob(SlotNext, kJobLockWait, [w = *writes](device::PageConversation& talk) { return WriteEvery(talk, w); });
    if (Halted())
        return Verdict::Stay;
    // Go advances one step from the current one, so setting 15 here leads to step 16. A wizard
    // with 15 steps or fewer has no step 15 and keeps its own order.
    if (Host().StepCount() > kBeforeFinish)
        Host().SetCurrentStep(kBeforeFinish);
    return Verdict::Go;
}

} // namespace LLSetUp
