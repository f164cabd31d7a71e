/*
 * Gives the wizard steps their common ground: texts, the device, jobs and typed numbers. When a
 * page becomes active its texts are set and Enter runs, where a step takes the device before it
 * starts a job. The job opens the conversation and does its work on a worker; its end is posted
 * back to Finished, which calls the step's handler or, without one, halts on failure. The static
 * senders run on the worker, reach no member of the step and hand back a JobEnd.
 */
#include "steps/CWizStep.h"

#include "WizIds.h"
#include "WizTexts.h"

#include "LevelCommandIds.h"
#include "ConversationLink.h"
#include "LevelRequests.h"

#include "device/PageConversation.h"
#include "device/VrDevice.h"
#include "global/TypedNumber.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QLineEdit>

using namespace wizid;

CWizStep::CWizStep(UINT templateId, WizardHost& host, WizardRun& run)
    : CTablePage(templateId), m_host(host), m_run(run)
{
}

CWizStep::~CWizStep()
{
    // Running jobs hold this in their closures, so they have to end before the window and the
    // members go.
    StopJobs();
    DestroyWindow();
}

void CWizStep::OnDestroy()
{
    StopJobs();
    CTablePage::OnDestroy();
}

BOOL CWizStep::OnInitDialog()
{
    CTablePage::OnInitDialog();
    Localize();
    return TRUE;
}

void CWizStep::StopJobs()
{
    m_jobs.StopAll();
}

bool CWizStep::Busy() const
{
    return m_jobs.Any();
}

void CWizStep::Localize()
{
    if (!GetSafeHwnd())
        return;
    for (const auto& [control, text] : m_texts)
        SetDlgItemText(control, WizText(text));
}

void CWizStep::SetText(int controlId, int textId)
{
    SetDlgItemText(controlId, WizText(textId));
}

void CWizStep::FillList(int listId, const std::vector<int>& textIds)
{
    auto* box = GetDlgItemAs<QComboBox>(listId);
    if (!box)
        return;
    // clear() drops the selection, and Qt selects the first row added to an empty box, so the old
    // row is put back even when it was -1 (nothing selected).
    const int row = box->currentIndex();
    box->clear();
    for (int text : textIds)
        box->addItem(WizText(text));
    box->setCurrentIndex(row);
}

void CWizStep::OnPageActive()
{
    // The texts go first, so that Enter can replace some of them to suit the run, as
    // CLLWeightBase01a does for Density.
    Localize();
    Enter();
}

int CWizStep::TakeDevice()
{
    const int current = VrDevice::GetCurrentDeviceIndex();
    // A run belongs to one device. If it started for device 2, a current index of 3 halts the
    // step; -1 (none selected) passes this test and is returned without a message.
    if (current >= 0 && current != m_run.device) {
        m_nDevIndex = -1;
        Halt(TxtOtherDevice);
        return -1;
    }
    m_nDevIndex = current;
    return current;
}

bool CWizStep::StartJob(Slot slot, int lockWait, Work work, OnEnd onEnd)
{
    const bool started = m_jobs.Start(slot, [this, lockWait, work = std::move(work),
                                             onEnd = std::move(onEnd)](device::PageConversation& talk) {
        JobEnd end;
        if (talk.Open(lockWait))
            end = work(talk);
        else
            end.failText = TxtDeviceBusy;
        // A stopped job posts nothing back, since the step may be going away.
        if (talk.Stopped())
            return;
        // Set after the work, whether it succeeded or not, and over whatever record the work
        // itself returned.
        end.record = talk.Record();
        talk.Done(100);
        talk.Post([this, end, onEnd] { Finished(end, onEnd); });
    });
    if (started)
        m_host.StepChanged();
    return started;
}

void CWizStep::Finished(const JobEnd& end, const OnEnd& onEnd)
{
    if (onEnd)
        onEnd(end);
    else if (!end.ok)
        Halt(end.failText);
}

void CWizStep::Halt(int textId)
{
    // The flag and the host's update come before the message box, so Next is already held back
    // while the user reads it.
    m_halted = true;
    m_host.StepChanged();
    platform::MessageBox(GetSafeHwnd(), WizText(textId), QString(), MB_OK | MB_ICONERROR);
}

std::optional<float> CWizStep::TypedNumber(int editId)
{
    const std::optional<float> value = ReadTypedNumber<float>(GetDlgItemText(editId));
    if (!value)
        RefuseEntry(editId);
    return value;
}

void CWizStep::RefuseEntry(int editId)
{
    if (QWidget* edit = GetDlgItem(editId))
        edit->setFocus();
    platform::MessageBox(GetSafeHwnd(), WizText(TxtNotANumber), QString(), MB_OK | MB_ICONERROR);
}

void CWizStep::ReformatOnLeave(int editId)
{
    auto* edit = GetDlgItemAs<QLineEdit>(editId);
    if (!edit)
        return;
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // Text that is not a number stays as typed, for TypedNumber to refuse on Next; 1.5 becomes
        // 1.500000.
        if (const std::optional<float> value = ReadTypedNumber<float>(edit->text()))
            edit->setText(QString::asprintf("%f", static_cast<double>(*value)));
    });
}

namespace {

enum class OnRefusal { Stop, GoOn };

CWizStep::JobEnd SendAll(device::PageConversation& talk, const std::vector<CWizStep::Request>& requests,
                         int failText, OnRefusal onRefusal, levelcmd::ProgressSteps steps)
{
    // Each outcome goes to the information pane.
    bool refused = false;
    levelcmd::RequestLink link = levelcmd::ConversationLink(talk);
    link.report = [&talk, &refused](const HartReply& reply) {
        // Accepted is called on its own line so that it runs for an unanswered reply too; inside
        // the && below it would be skipped.
        const bool accepted = talk.Accepted(reply);
        refused = refused || !(reply.Answered() && accepted);
    };
    // With Stop, one refusal ends the list; with GoOn it is only remembered, and the job still
    // fails at the end. A stopped conversation ends either list.
    link.stopped = [&talk, &refused, onRefusal] { return (refused && onRefusal == OnRefusal::Stop) || talk.Stopped(); };
    const bool whole = levelcmd::SendRequests(
        link, requests, steps, onRefusal == OnRefusal::Stop ? levelcmd::OnNoAnswer::Stop : levelcmd::OnNoAnswer::GoOn);
    return refused || !whole ? CWizStep::JobEnd{false, failText} : CWizStep::JobEnd{true, 0};
}

} // namespace

CWizStep::JobEnd CWizStep::AskAll(device::PageConversation& talk, const std::vector<Request>& requests, int failText)
{
    // The first request the device did not take ends the list, so nothing is sent on a failed
    // read or a refused write.
    const int n = static_cast<int>(requests.size());
    return SendAll(talk, requests, failText, OnRefusal::Stop, {n + 1, n});
}

CWizStep::JobEnd CWizStep::WriteEvery(device::PageConversation& talk, const std::vector<Request>& requests)
{
    const int n = static_cast<int>(requests.size());
    return SendAll(talk, requests, TxtWriteFailed, OnRefusal::GoOn, {n + 3, n + 2});
}

CWizStep::JobEnd CWizStep::ReadAll(device::PageConversation& talk, const std::vector<Request>& requests)
{
    return AskAll(talk, requests, TxtReadFailed);
}

CWizStep::JobEnd CWizStep::WriteAll(device::PageConversation& talk, const std::vector<Request>& requests)
{
    return AskAll(talk, requests, TxtWriteFailed);
}

CWizStep::JobEnd CWizStep::ResetLevelOffset(device::PageConversation& talk)
{
    const HartReply pv = talk.Exchange(levelcmd::kReadDynamicVariables);
    const bool read = talk.Accepted(pv);
    if (!(pv.Answered() && read))
        return {false, TxtReadFailed};
    // The offset is written together with a unit, so the request needs the one the device uses
    // now; if that read fails, nothing is written.
    const BYTE unit = pv.record.u8(DevTableOffset::PvBlock + DevTableOffset::VarUnit);
    const std::optional<QByteArray> request =
        levelcmd::ParameterRequest(levelcmd::Parameter::LevelOffset, unit, 0.0f);
    if (!request)
        return {false, TxtOffsetRefused};
    const JobEnd write = AskAll(talk, {{levelcmd::kWriteParameter, *request}}, TxtOffsetRefused);
    return write;
}
