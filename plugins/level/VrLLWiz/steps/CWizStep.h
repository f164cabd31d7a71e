#pragma once

// The base of every step of a level wizard: a page that the host (CLLWizs) shows in its step area,
// activates when it is shown and asks on Next. A step talks to the wizard's device only through
// jobs (device::PageJobs): a read slot and a write slot, each a conversation under VrLock on a
// worker, whose end comes back to the step on the UI thread. A job that fails (the lock was not
// free, the device did not answer or refused) stops the wizard at this step: the step says what
// failed, and the host keeps Next back while Cancel stays at hand.

#include "host/WizardHost.h"
#include "host/WizardRun.h"

#include "RequestList.h"

#include "base/TablePage.h"
#include "device/PageJobs.h"
#include "fieldlink/HartDevTable.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace device {
class PageConversation;
}

class CWizStep : public CTablePage {
public:
    // The job the step starts when it is shown, and the one its Next starts.
    enum Slot : int { SlotEnter, SlotNext, SlotCount };
    enum class Verdict { Go, Stay };

    // How a job ended: ok, or the text that says what failed; and the device record as the job's
    // last exchange left it.
    struct JobEnd {
        bool ok = false;
        int failText = 0;
        HartDevTable record = HartDevTable::Initial();
    };
    using Request = levelcmd::Request;
    using Work = std::function<JobEnd(device::PageConversation& talk)>;
    using OnEnd = std::function<void(const JobEnd& end)>;

    // Reads that begin a step wait as the page activation does; the steps' own jobs briefly.
    static constexpr int kReadLockWait = CTablePage::kActiveLockWait;
    static constexpr int kJobLockWait = 5;

    CWizStep(UINT templateId, WizardHost& host, WizardRun& run);
    ~CWizStep() override;

    // Next was pressed while the step is shown (UI thread). Stay keeps the wizard on this step
    // (the step told the user why). A job the step starts here runs before the wizard moves on.
    virtual Verdict Next() { return Verdict::Go; }
    // Some job of the step is under way.
    bool Busy() const;
    // The step stopped the wizard: Next is not offered any more.
    bool Halted() const { return m_halted; }
    // Ends the step's device work, waiting for its workers (the wizard is cancelled).
    void StopJobs();

    void Localize() override;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;

    WizardHost& Host() const { return m_host; }
    WizardRun& Run() const { return m_run; }

    // The controls whose texts Localize sets: {control id, text id}.
    void SetTexts(std::vector<std::pair<int, int>> texts) { m_texts = std::move(texts); }
    // The device this step works on, taken now: the wizard's device, or -1 when none is selected.
    // Another device than the one the wizard started for stops the wizard (-1).
    int TakeDevice();
    // Starts work as the slot's job with the step's device; onEnd then runs on the UI thread, or,
    // when it is empty, a failed job stops the wizard. False when nothing started (no device, or
    // the slot's job under way).
    bool StartJob(Slot slot, int lockWait, Work work, OnEnd onEnd = {});
    // Stops the wizard at this step, telling the user why.
    void Halt(int textId);
    // The number typed into the edit, read whole; nothing (and the user told) when it is none.
    std::optional<float> TypedNumber(int editId);
    // Tells the user the edit's entry is not a number, and puts the focus there.
    void RefuseEntry(int editId);
    // The edit is rewritten "%f" when the user leaves it holding a number.
    void ReformatOnLeave(int editId);
    void SetText(int controlId, int textId);
    // Fills the list with the texts anew (as the language changes), keeping the row selected.
    void FillList(int listId, const std::vector<int>& textIds);

    // Worker side. The requests in order, the progress growing with them; the first refused one ends the list.
    static JobEnd AskAll(device::PageConversation& talk, const std::vector<Request>& requests, int failText);
    static JobEnd ReadAll(device::PageConversation& talk, const std::vector<Request>& requests);
    static JobEnd WriteAll(device::PageConversation& talk, const std::vector<Request>& requests);
    // Every request is sent and reported, whatever the device made of the ones before (rows of a
    // table stand alone); failed when the device did not take one of them.
    static JobEnd WriteEvery(device::PageConversation& talk, const std::vector<Request>& requests);
    // The level offset set to 0.0 in the device's present PV unit, read afresh with command 3.
    static JobEnd ResetLevelOffset(device::PageConversation& talk);

private:
    void OnPageActive() override;
    // The step is shown (after its texts were set).
    virtual void Enter() {}
    void Finished(const JobEnd& end, const OnEnd& onEnd);

    WizardHost& m_host;
    WizardRun& m_run;
    std::vector<std::pair<int, int>> m_texts;
    bool m_halted = false;
    device::PageJobs m_jobs{*this, SlotCount, [this](int) { m_host.StepChanged(); }};
};
