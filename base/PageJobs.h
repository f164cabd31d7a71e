#pragma once

// The jobs of a page that keeps one worker slot per job, as its UI thread sees them: a job counts
// from the moment the page starts it until the worker's end notice arrives, so the page can keep
// its command buttons disabled while any job is under way, whichever ends first. Each start gets a
// ticket that the worker hands back with its results and its end notice. One rule decides whether
// they still count: the ticket is the slot's (the job was not stopped, and the slot did not start
// again since) and the page works on the device it worked on when the job started. UI thread only.

#include "platform/Thread.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <map>

class CPageJobs {
public:
    // Counts the slot's job as under way and returns its ticket. device: the page's device when
    // the job starts (its polling address, -1 for none).
    LPARAM Begin(int slot, int device = -1);
    // Whether a result of the job may still be shown: its ticket is the slot's and device, the
    // page's device now, is the one the job started with.
    bool IsCurrent(int slot, LPARAM ticket, int device) const;
    // The end notice of a job. True when it was the slot's current job: it no longer counts.
    bool End(int slot, LPARAM ticket);
    // The same, judged as results are: the job no longer counts when its ticket is the slot's, and
    // true only when it is current for device.
    bool End(int slot, LPARAM ticket, int device);
    // Every job stopped: none counts any more.
    void Clear() { m_running.clear(); }
    bool Any() const { return !m_running.empty(); }
    bool IsUnderWay(int slot) const { return m_running.count(slot) != 0; }
    // Whether a new job may start on the slot's worker. A worker whose end notice has come only
    // returns from its body, so it is joined here: a choice made right after a job ended is
    // started, not dropped.
    bool MayStart(int slot, platform::Thread& worker) const;

private:
    struct Job {
        LPARAM ticket = 0;
        int device = -1;
    };
    std::map<int, Job> m_running; // slot -> its current job
    std::uint32_t m_nextTicket = 1;
};
