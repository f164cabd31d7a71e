/*
 * Answers calls about the system's manager, its cells and the current device, and sends commands
 * for pages. Lookups take one process-wide mutex shared, follow g_pDeviceMgr or g_pDevice, and
 * return a default when the pointer is null; registering, unregistering and switching the manager
 * or current device take it exclusively. The mutex is not recursive, so code running under it,
 * including a WithSystemCell callback, must not call a function that locks it again.
 */
#include "device/VrDevice.h"

#include "device/HartLinkApi.h"
#include "device/HartRetry.h"
#include "device/VrCellDevice.h"
#include "device/VrDeviceMgr.h"
#include "fieldlink/HartComm.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <vector>

std::atomic<VrDeviceMgr*> VrDevice::g_pDeviceMgr{nullptr};
std::atomic<VrCellDevice*> VrDevice::g_pDevice{nullptr};
std::atomic<int> VrDevice::g_nDeviceIndex{-1};

namespace {

// The managers alive, oldest first. Guards g_pDeviceMgr and g_pDevice against a manager's
// destruction: readers take it shared, destruction and SetDeviceMgr exclusively.
struct Managers {
    std::shared_mutex mutex;
    std::vector<VrDeviceMgr*> live;
};

Managers& managers()
{
    static Managers m;
    return m;
}

bool InRange(int address)
{
    return address >= 0 && address < VrDevice::DevCount;
}

bool Usable(const VrCellDevice* cell)
{
    return cell && cell->m_bScan == 1 && cell->m_bOnLine == 1;
}

} // namespace

void VrDevice::Register(VrDeviceMgr* mgr)
{
    Managers& m = managers();
    std::unique_lock lock(m.mutex);
    m.live.push_back(mgr);
    g_pDeviceMgr = mgr;
}

// The manager's destructor calls this while its cells still exist, which the GetDeviceAt
// comparison needs. With A then B registered and B in use, removing B puts A back, while removing
// A leaves B in place.
void VrDevice::Unregister(VrDeviceMgr* mgr)
{
    Managers& m = managers();
    std::unique_lock lock(m.mutex);
    std::erase(m.live, mgr);
    if (g_pDeviceMgr.load() == mgr)
        g_pDeviceMgr = m.live.empty() ? nullptr : m.live.back();
    VrCellDevice* current = g_pDevice.load();
    for (int i = 0; i < DevCount; ++i) {
        if (current && mgr->GetDeviceAt(i) == current)
            g_pDevice = nullptr;
    }
}

void VrDevice::SetCurrentDevice(VrCellDevice* cell)
{
    std::unique_lock lock(managers().mutex);
    g_pDevice = cell;
}

WORD VrDevice::GetCurDeviceType()
{
    std::shared_lock lock(managers().mutex);
    const VrCellDevice* cell = g_pDevice.load();
    return cell ? cell->m_wTypeCode : 0;
}

void VrDevice::SetDeviceMgr(VrDeviceMgr* mgr)
{
    Managers& m = managers();
    std::unique_lock lock(m.mutex);
    // mgr is compared by address and not dereferenced, so a pointer to a destroyed manager can be
    // tested. Null passes and leaves the facade without a manager.
    if (mgr && std::find(m.live.begin(), m.live.end(), mgr) == m.live.end())
        return;
    g_pDeviceMgr = mgr;
}

bool VrDevice::IsSystemManager(const VrDeviceMgr* mgr)
{
    std::shared_lock lock(managers().mutex);
    return mgr && g_pDeviceMgr.load() == mgr;
}

int VrDevice::IsCanScan(int address)
{
    std::shared_lock lock(managers().mutex);
    VrDeviceMgr* mgr = g_pDeviceMgr.load();
    return mgr ? mgr->IsCanScan(address) : 0;
}

// A result of -1 means there is no manager, which keeps that case apart from a manager with 0
// devices online.
int VrDevice::GetOnlineDevCount()
{
    std::shared_lock lock(managers().mutex);
    VrDeviceMgr* mgr = g_pDeviceMgr.load();
    return mgr ? mgr->GetOnLineCount() : -1;
}

int VrDevice::GetVaildDevCount()
{
    std::shared_lock lock(managers().mutex);
    VrDeviceMgr* mgr = g_pDeviceMgr.load();
    return mgr ? mgr->GetValidCount() : -1;
}

int VrDevice::GetCurrentDeviceIndex()
{
    std::shared_lock lock(managers().mutex);
    const VrCellDevice* cell = g_pDevice.load();
    if (!cell)
        return -1;
    // ScanOnLine clears m_bOnLine at its start, so a current device that is being rescanned reads
    // as -1 here.
    const int index = Usable(cell) ? cell->m_nAddress : -1;
    g_nDeviceIndex = index;
    return index;
}

// The lock ends with the call, so the returned pointer is good only while its manager lives.
VrCellDevice* VrDevice::GetDevice(int address)
{
    std::shared_lock lock(managers().mutex);
    VrDeviceMgr* mgr = g_pDeviceMgr.load();
    return mgr && InRange(address) ? mgr->GetDeviceAt(address) : nullptr;
}

HWND VrDevice::GetLeftTreeHandle()
{
    std::shared_lock lock(managers().mutex);
    VrDeviceMgr* mgr = g_pDeviceMgr.load();
    return mgr ? mgr->m_hTree.load() : 0;
}

HartDevTable VrDevice::GetDeviceRecord(int address)
{
    HartDevTable record = HartDevTable::Initial();
    // The range is checked before the cast: 256 narrowed to a BYTE would read the record of
    // address 0.
    if (InRange(address))
        device::Link().GetDevTable(static_cast<BYTE>(address), record.data(), static_cast<int>(kHartDevTableSize));
    return record;
}

// m_bScan is left alone, so a cell marked for scanning is tried again by the next pass.
void VrDevice::TakeOffline(int address)
{
    WithSystemCell(address, [address](VrCellDevice& cell) {
        cell.m_bOnLine = 0;
        cell.UpdateNode(address, 1);
    });
}

bool VrDevice::MoveDevice(int from, int to)
{
    // Declared outside the block because SetCurrentDevice locks exclusively and would deadlock
    // while this thread still held the shared lock.
    VrCellDevice* target = nullptr;
    {
        std::shared_lock lock(managers().mutex);
        VrDeviceMgr* mgr = g_pDeviceMgr.load();
        if (!mgr || !InRange(from) || !InRange(to))
            return false;
        VrCellDevice* source = mgr->GetDeviceAt(from);
        target = mgr->GetDeviceAt(to);
        if (!source || !target)
            return false;
        *target = *source;
        // Cleared after the assignment, so the target takes over the flags as they were before the
        // move.
        source->m_bOnLine = 0;
        source->m_bScan = 0;
    }
    // Managers go only on this (the UI) thread: the cell is still there.
    SetCurrentDevice(target);
    // The assignment left the target's node text alone; UpdateNode rebuilds it from the new tag
    // and the target's own address.
    WithSystemCell(to, [to](VrCellDevice& cell) { cell.UpdateNode(to, 0); });
    return true;
}

void VrDevice::RenameDevice(int address, const QString& tag)
{
    WithSystemCell(address, [&](VrCellDevice& cell) {
        cell.m_strTag = tag;
        cell.UpdateNode(address, 0);
    });
}

bool VrDevice::CopyDevice(int address, VrCellDevice& copy)
{
    return WithSystemCell(address, [&copy](VrCellDevice& cell) { copy = cell; });
}

bool VrDevice::RefreshDevice(int address, VrCellDevice& copy)
{
    return WithSystemCell(address, [&copy](VrCellDevice& cell) {
        cell.GetInfo();
        copy = cell;
    });
}

// The lock is shared, so callbacks on different threads can run at once on the same cell; f gets
// no exclusive access to it.
bool VrDevice::WithSystemCell(int address, const std::function<void(VrCellDevice&)>& f)
{
    std::shared_lock lock(managers().mutex);
    VrDeviceMgr* mgr = g_pDeviceMgr.load();
    if (!mgr || !InRange(address))
        return false;
    VrCellDevice* cell = mgr->GetDeviceAt(address);
    if (!cell)
        return false;
    f(*cell);
    return true;
}

HartReply VrDevice::WaitHartTransact(BYTE cmd, BYTE address, const BYTE* data, BYTE length)
{
    return device::TransactBytesInWindow(cmd, address, data, length, 3);
}

BYTE VrDevice::WaitHartSendCmd(BYTE cmd, BYTE address, const BYTE* data, BYTE length)
{
    const HartReply reply = WaitHartTransact(cmd, address, data, length);
    // VrInfo::ParseAlarmCode takes its text from the thread's last exchange, so the reply has to
    // be recorded before the caller goes on to show it.
    HartSetLastExchange(reply);
    return reply.result;
}
