#include "device/VrDeviceMgr.h"

#include "base/VrLock.h"
#include "device/DeviceMessages.h"
#include "device/HartLinkApi.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "global/VrSetting.h"
#include "platform/Window.h"

#include <mutex>
#include <vector>

namespace {

constexpr int kScanLockWaitMs = 200;

// Which manager opened the link, and the earlier openers still alive to hand it back to.
struct LinkOwnership {
    std::mutex mutex;
    std::vector<VrDeviceMgr*> openers; // oldest first; the last one holds the link
};

LinkOwnership& ownership()
{
    static LinkOwnership o;
    return o;
}

} // namespace

VrDeviceMgr::VrDeviceMgr()
{
    for (int i = 0; i < MaxDeviceCount; ++i) {
        auto cell = std::make_unique<VrCellDevice>();
        cell->m_nAddress = i;
        cell->m_strNodeTag = QStringLiteral("Polling %1").arg(i);
        m_pDevices[i] = std::move(cell);
    }
    VrDevice::Register(this);
}

VrDeviceMgr::~VrDeviceMgr()
{
    StopScan();
    VrDevice::Unregister(this);
    bool close = false;
    {
        LinkOwnership& o = ownership();
        std::lock_guard lock(o.mutex);
        const bool holder = !o.openers.empty() && o.openers.back() == this;
        std::erase(o.openers, this);
        // The link stays open for an earlier manager that opened it; nobody left: close it.
        close = holder && o.openers.empty();
    }
    if (close)
        device::Link().ReturnAllThread();
}

void VrDeviceMgr::ScanOnLine()
{
    if (m_scanThread.IsRunning())
        return;
    const HWND pane = VrInfo::g_hInfoView.load();
    if (pane)
        platform::SendMessage(pane, VrInfo::MsgInfoLight, 0, 1);
    m_scanThread.Start([this] { ThreadScanOnLine(this); });
}

void VrDeviceMgr::StopScan()
{
    if (!m_scanThread.Joinable())
        return;
    const std::uint64_t pass = m_scanThread.Serial();
    m_scanThread.Stop();
    // The pass frees the lock itself when it sees the stop; this only covers a pass that could
    // not, and never touches a lock that another party holds.
    VrLock::UnLockFor(pass);
}

UINT VrDeviceMgr::ThreadScanOnLine(void* manager)
{
    if (!manager)
        return 1;
    auto* self = static_cast<VrDeviceMgr*>(manager);
    if (!VrLock::TryLock(kScanLockWaitMs))
        return 1;
    bool stopped = false;
    for (int i = 0; i < MaxDeviceCount; ++i) {
        if (platform::StopRequested()) {
            stopped = true;
            break;
        }
        VrCellDevice& cell = *self->m_pDevices[i];
        cell.m_hOwner = self->m_hTree.load();
        if (cell.m_bScan == 1)
            cell.ScanOnLine();
    }
    if (!stopped && !platform::StopRequested())
        platform::SendMessage(self->m_hTree.load(), MsgScanFinished, 0, 0);
    VrLock::UnLock();
    return stopped ? 2 : 0;
}

int VrDeviceMgr::OpenCommPort()
{
    m_strPort = VrSetting().GetSerialPort();
    device::Link().ReturnAllThread();
    const int opened = device::Link().InitComm(m_strPort);
    LinkOwnership& o = ownership();
    std::lock_guard lock(o.mutex);
    std::erase(o.openers, this);
    o.openers.push_back(this);
    return opened;
}

int VrDeviceMgr::CloseCommPort()
{
    bool close = false;
    {
        LinkOwnership& o = ownership();
        std::lock_guard lock(o.mutex);
        close = !o.openers.empty() && o.openers.back() == this;
        if (close)
            o.openers.clear(); // the link is shut for everybody
    }
    if (close)
        device::Link().ReturnAllThread();
    return 0;
}

VrCellDevice* VrDeviceMgr::GetDeviceAt(int i) const
{
    return i >= 0 && i < MaxDeviceCount ? m_pDevices[i].get() : nullptr;
}

int VrDeviceMgr::IsCanScan(int i) const
{
    const VrCellDevice* cell = GetDeviceAt(i);
    return cell && cell->m_bScan == 1 && cell->m_bOnLine == 1 ? 1 : 0;
}

int VrDeviceMgr::GetOnLineCount() const
{
    int count = 0;
    for (const auto& cell : m_pDevices)
        count += cell->m_bOnLine == 1 ? 1 : 0;
    return count;
}

int VrDeviceMgr::GetValidCount() const
{
    int count = 0;
    for (const auto& cell : m_pDevices)
        count += cell->m_bOnLine == 1 && cell->m_bScan == 1 ? 1 : 0;
    return count;
}
