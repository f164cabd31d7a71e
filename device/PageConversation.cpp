/*
 * Carries one job's talk with a device on a worker thread and brings its results to the page's
 * thread. Open takes VrLock and, on request, the page lock; exchanges are refused until then, and
 * Release undoes both. Results and the end notice go through PageJobs::HandOver and are checked on
 * arrival against the slot, the ticket and the page's current device. Close, also run by the
 * destructor, is final: Open fails afterwards.
 */
#include "device/PageConversation.h"

#include "base/TablePage.h"
#include "base/VrLock.h"
#include "device/VrInfo.h"

namespace device {

PageConversation::PageConversation(CTablePage& page, int slot, LPARAM ticket, int address,
                                   std::weak_ptr<PageJobs::Shared> jobs)
    : page_(page), hwnd_(page.GetSafeHwnd()), slot_(slot), ticket_(ticket), address_(address), jobs_(std::move(jobs))
{
}

PageConversation::~PageConversation()
{
    Close();
}

// On a conversation that is already open, hold is ignored and the page lock stays as the earlier
// call set it.
bool PageConversation::Open(int lockWaitMs, PageHold hold)
{
    if (open_)
        return true;
    if (closed_ || !VrLock::TryLock(lockWaitMs))
        return false;
    open_ = true;
    pageHeld_ = hold == PageHold::Locked;
    if (pageHeld_)
        page_.PageLock();
    return true;
}

// Does nothing when not open, so Close can call it whether or not the body released already. A
// PageHold::Free conversation leaves the page's lock flag untouched here too.
void PageConversation::Release()
{
    if (!open_)
        return;
    open_ = false;
    VrLock::UnLock();
    if (pageHeld_)
        page_.PageUnLock();
    pageHeld_ = false;
}

HartReply PageConversation::Exchange(WORD command, const QByteArray& data, int maxSends)
{
    return ExchangeWith(address_, command, data, maxSends);
}

HartReply PageConversation::ExchangeWith(int address, WORD command, const QByteArray& data, int maxSends)
{
    // Nothing goes out without the device lock, after a stop, or for a request no frame can hold.
    if (!open_ || Stopped() || address < 0) {
        HartReply refused;
        refused.result = HART_SEND_REFUSED;
        refused.index = static_cast<BYTE>(address);
        return refused;
    }
    HartReply reply = TransactInWindow(command, static_cast<BYTE>(address), data, maxSends);
    // A reply from another device, or a refused one, must not replace the record kept for this
    // job's own device.
    if (address == address_ && reply.result != HART_SEND_REFUSED)
        record_ = reply.record;
    return reply;
}

BYTE PageConversation::Report(const HartReply& reply, DWORD* responseCode)
{
    return VrInfo::ProcessRspCode(reply.index, reply, responseCode);
}

bool PageConversation::Accepted(const HartReply& reply)
{
    return Report(reply) == VrInfo::kAccepted;
}

void PageConversation::Progress(int percent)
{
    page_.SetProgress(percent);
}

bool PageConversation::Pause(DWORD ms)
{
    return platform::Sleep(ms);
}

bool PageConversation::Done(DWORD pauseMs)
{
    if (Stopped())
        return false;
    Progress(100);
    if (!Pause(pauseMs))
        return false;
    Progress(0);
    return true;
}

bool PageConversation::Stopped() const
{
    return platform::StopRequested();
}

void PageConversation::OnPageThread(std::function<void(PageJobs::Shared&)> onPage) const
{
    PageJobs::HandOver(jobs_, hwnd_, std::move(onPage));
}

void PageConversation::Post(std::function<void()> onPage)
{
    // The check runs when the page's thread reaches the hand-over, so a device change in between
    // still drops the result. Slot and ticket are copied because this object may be gone by then.
    OnPageThread([slot = slot_, ticket = ticket_, onPage = std::move(onPage)](PageJobs::Shared& jobs) {
        if (jobs.jobs.IsCurrent(slot, ticket, jobs.page.DeviceIndex()))
            onPage();
    });
}

void PageConversation::Close()
{
    if (closed_)
        return;
    closed_ = true;
    // The locks go before the end notice is queued, so the ended callback does not find them still
    // held by this job.
    Release();
    OnPageThread([slot = slot_, ticket = ticket_](PageJobs::Shared& jobs) {
        if (jobs.jobs.End(slot, ticket, jobs.page.DeviceIndex()) && jobs.ended)
            jobs.ended(slot);
    });
}

} // namespace device
