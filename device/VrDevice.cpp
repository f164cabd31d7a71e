#include "device/VrDevice.h"

#include "base/XTimer.h"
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
    if (mgr && std::find(m.live.begin(), m.live.end(), mgr) == m.live.end())
        return;
    g_pDeviceMgr = mgr;
}

int VrDevice::IsCanScan(int address)
{
    std::shared_lock lock(managers().mutex);
    VrDeviceMgr* mgr = g_pDeviceMgr.load();
    return mgr ? mgr->IsCanScan(address) : 0;
}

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
    const int index = Usable(cell) ? cell->m_nAddress : -1;
    g_nDeviceIndex = index;
    return index;
}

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
    XTimer timer;
    timer.Begin();
    return device::TransactWithRetry([&] { return device::Link().Transact(cmd, address, data, length); },
                                     {3, &timer});
}

BYTE VrDevice::WaitHartSendCmd(BYTE cmd, BYTE address, const BYTE* data, BYTE length)
{
    const HartReply reply = WaitHartTransact(cmd, address, data, length);
    HartSetLastExchange(reply);
    return reply.result;
}
