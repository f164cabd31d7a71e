/*
 * Tracks the latest job of each slot by ticket and device, so that a result from a replaced job no
 * longer matches.
 */
#include "base/PageJobs.h"

LPARAM CPageJobs::Begin(int slot, int device)
{
    const auto ticket = static_cast<LPARAM>(m_nextTicket++);
    if (m_nextTicket == 0)
        m_nextTicket = 1;
    // A job already in the slot is overwritten, which makes its ticket stale.
    m_running[slot] = {ticket, device};
    return ticket;
}

bool CPageJobs::IsCurrent(int slot, LPARAM ticket, int device) const
{
    const auto it = m_running.find(slot);
    return it != m_running.end() && it->second.ticket == ticket && it->second.device == device;
}

bool CPageJobs::End(int slot, LPARAM ticket)
{
    const auto it = m_running.find(slot);
    if (it == m_running.end() || it->second.ticket != ticket)
        return false;
    m_running.erase(it);
    return true;
}

bool CPageJobs::End(int slot, LPARAM ticket, int device)
{
    // Checked first, because End erases the entry on a ticket match even when the device differs.
    const bool current = IsCurrent(slot, ticket, device);
    End(slot, ticket);
    return current;
}

bool CPageJobs::MayStart(int slot, platform::Thread& worker) const
{
    if (!worker.IsRunning())
        return true;
    if (IsUnderWay(slot))
        return false;
    worker.Join();
    return true;
}
