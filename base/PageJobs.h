#pragma once

// The jobs of a page that keeps one worker slot per job, as its UI thread sees them: a job counts
// from the moment the page starts it until the worker's end notice arrives, so the page can keep
// its command buttons disabled while any job is under way, whichever ends first. Each start gets a
// ticket that the worker hands back with its end notice; a notice whose ticket is no longer the
// slot's (its job was stopped, or the slot started again since) changes nothing. UI thread only.

#include "platform/Thread.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <map>

class CPageJobs {
public:
    // Counts the slot's job as under way and returns its ticket.
    LPARAM Begin(int slot);
    // The end notice of a job. True when it was the slot's current job: it no longer counts.
    bool End(int slot, LPARAM ticket);
    // Every job stopped: none counts any more.
    void Clear() { m_running.clear(); }
    bool Any() const { return !m_running.empty(); }
    bool IsUnderWay(int slot) const { return m_running.count(slot) != 0; }
    // Whether a new job may start on the slot's worker. A worker whose end notice has come only
    // returns from its body, so it is joined here: a choice made right after a job ended is
    // started, not dropped.
    bool MayStart(int slot, platform::Thread& worker) const;

private:
    std::map<int, LPARAM> m_running; // slot -> ticket of its current job
    std::uint32_t m_nextTicket = 1;
};
