#include "base/PageJobs.h"

LPARAM CPageJobs::Begin(int slot)
{
    const auto ticket = static_cast<LPARAM>(m_nextTicket++);
    if (m_nextTicket == 0)
        m_nextTicket = 1;
    m_running[slot] = ticket;
    return ticket;
}

bool CPageJobs::End(int slot, LPARAM ticket)
{
    const auto it = m_running.find(slot);
    if (it == m_running.end() || it->second != ticket)
        return false;
    m_running.erase(it);
    return true;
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
