#pragma once

// One job's conversation with a device, on the job's worker thread: the one way a page talks to
// the loop. PageJobs makes it when the job starts, with the page, the job's slot and ticket and
// the device's polling address taken on the UI thread. A job body uses it like this:
//
//     void VrPage::ReadJob(device::PageConversation& talk)
//     {
//         if (!talk.Open(kLockWait))                   // VrLock; false when refused or stopped
//             return;
//         talk.Progress(30);
//         const HartReply reply = talk.Exchange(223, QByteArray(1, 0)); // three sends, one window
//         if (!talk.Accepted(reply))                   // status to the information pane
//             return;
//         talk.Post([this, record = reply.record] { Show(record); }); // on the page, if current
//     }                                                // the end: VrLock freed, end notice posted
//
// Every reply holds the addressed device's record as the answer's parser left it, copied by the
// link before any other exchange could change it: a page shows values from its own replies and
// never reads the shared record after the fact.

#include "device/HartRetry.h"
#include "device/PageJobs.h"
#include "fieldlink/HartReply.h"
#include "platform/WinTypes.h"

#include <QByteArray>

#include <functional>
#include <memory>

class CTablePage;

namespace device {

// Whether an open conversation holds the page (its lock flag, which keeps the tab control and the
// device tree from leaving it) as well as VrLock.
enum class PageHold { Locked, Free };

class PageConversation {
public:
    // Sends of an exchange: the retry rule's three within the retry window by default.
    static constexpr int kSends = 3;

    // Ends the conversation (Close) when the body returns, also when it was stopped.
    ~PageConversation();
    PageConversation(const PageConversation&) = delete;
    PageConversation& operator=(const PageConversation&) = delete;

    // The device's polling address, and the page's window for message boxes the job shows.
    int Address() const { return address_; }
    HWND Page() const { return hwnd_; }

    // Takes VrLock, waiting up to lockWaitMs, and sets the page lock. False when the lock was not
    // free in time or the job is being stopped; the body may try again or end. PageHold::Free
    // leaves the page lock alone: a job that must not keep the user on the page (one started as
    // the page is left).
    bool Open(int lockWaitMs, PageHold hold = PageHold::Locked);
    bool IsOpen() const { return open_; }
    // Lets VrLock and the page lock go while the job goes on: a job that talks now and then (a
    // periodic reader) releases between its turns and opens again for the next.
    void Release();

    // One exchange with the device under the retry rule: at most maxSends sends within a retry
    // window begun now (kUntilWindowEnds: as many as the window allows; 1: one send, no retry).
    // data: at most 255 bytes; a longer request is refused (0xFF) and nothing is sent. A job
    // asked to stop makes no further send. The reply carries the record copy (HartReply::record).
    HartReply Exchange(WORD command, const QByteArray& data = {}, int maxSends = kSends);
    // The same with another device of the loop (pages that work through a list of devices).
    HartReply ExchangeWith(int address, WORD command, const QByteArray& data = {}, int maxSends = kSends);

    // The device's record as the job's last exchange with it left it (HartReply::record of the
    // last reply from Address() that was built); HartDevTable::Initial() before the first.
    const HartDevTable& Record() const { return record_; }

    // Shows the outcome of an exchange in the information pane (VrInfo::ProcessRspCode with the
    // reply's address) and stores its status bytes in the device's cell: VrInfo::kAccepted when
    // the device answered and accepted the command. responseCode receives the answer's response
    // code byte.
    BYTE Report(const HartReply& reply, DWORD* responseCode = nullptr);
    // Report(reply) == VrInfo::kAccepted.
    bool Accepted(const HartReply& reply);

    // Progress on the main window's status bar; 0 hides it.
    void Progress(int percent);
    // Waits ms milliseconds; false when the job is being stopped.
    bool Pause(DWORD ms);
    // The end of a job that shows its progress: the bar full, a pause of pauseMs, the bar hidden.
    // False (the bar left as it is) when the job is being stopped.
    bool Done(DWORD pauseMs);
    // True when the job is being stopped: it sends nothing more and ends.
    bool Stopped() const;

    // Hands a result to the page: onPage runs on the page's thread if, when it gets there, the job
    // is still current (CPageJobs::IsCurrent); else it is dropped. Capture values, never
    // references to the job's stack.
    void Post(std::function<void()> onPage);

    // Frees VrLock and the page lock, then posts the end notice (PageJobs' Ended, when current).
    // Runs once; the destructor calls it.
    void Close();

private:
    friend class PageJobs;
    PageConversation(CTablePage& page, int slot, LPARAM ticket, int address, std::weak_ptr<PageJobs::Shared> jobs);

    // Runs onPage on the page's thread with the jobs' state, if the page and its PageJobs live.
    void OnPageThread(std::function<void(PageJobs::Shared&)> onPage) const;

    CTablePage& page_;
    const HWND hwnd_;
    const int slot_;
    const LPARAM ticket_;
    const int address_;
    const std::weak_ptr<PageJobs::Shared> jobs_;
    HartDevTable record_ = HartDevTable::Initial();
    bool open_ = false;
    bool pageHeld_ = false;
    bool closed_ = false;
};

} // namespace device
