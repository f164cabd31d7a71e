// A module that names one thing of the program, as a page plug-in would: one of the link's
// singletons, one of the device facade's process-wide variables or the information pane's
// handle (each declared here as a plug-in would declare it), or, for PROBE_EXPORTS, what the
// exported interface offers a page.

#if defined(PROBE_EXPORTS)
#include "device/PageJobs.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/HartComm.h"
#else
#include <atomic>

class HartLinkCore;
class HartSendPath;
class HartSerialPort;
class HartLinkDriver;

namespace fieldlink {
HartLinkCore& Core();
HartSendPath& SendPath();
HartSerialPort& Port();
HartLinkDriver& LinkDriver();
} // namespace fieldlink

class VrDevice {
public:
    static std::atomic<void*> g_pDeviceMgr;
    static std::atomic<void*> g_pDevice;
    static std::atomic<int> g_nDeviceIndex;
};

class VrInfo {
public:
    static std::atomic<void*> g_hInfoView;
};
#endif

extern "C" __attribute__((visibility("default"))) const void* Probe()
{
#if defined(PROBE_CORE)
    return reinterpret_cast<const void*>(&fieldlink::Core);
#elif defined(PROBE_SEND_PATH)
    return reinterpret_cast<const void*>(&fieldlink::SendPath);
#elif defined(PROBE_PORT)
    return reinterpret_cast<const void*>(&fieldlink::Port);
#elif defined(PROBE_LINK_DRIVER)
    return reinterpret_cast<const void*>(&fieldlink::LinkDriver);
#elif defined(PROBE_DEVICE_MANAGER)
    return &VrDevice::g_pDeviceMgr;
#elif defined(PROBE_CURRENT_DEVICE)
    return &VrDevice::g_pDevice;
#elif defined(PROBE_DEVICE_INDEX)
    return &VrDevice::g_nDeviceIndex;
#elif defined(PROBE_INFO_PANE)
    return &VrInfo::g_hInfoView;
#elif defined(PROBE_EXPORTS)
    // A member function's address is no object pointer; holding it in a
    // variable still makes the module link against the exported symbol.
    static const auto stopAll = &device::PageJobs::StopAll;
    static const void* const reached[] = {
        reinterpret_cast<const void*>(&HartTransact),
        reinterpret_cast<const void*>(&HartGetDevTable),
        reinterpret_cast<const void*>(&VrDevice::GetCurrentDeviceIndex),
        reinterpret_cast<const void*>(&VrDevice::CopyDevice),
        reinterpret_cast<const void*>(&VrInfo::ProcessRspCode),
        static_cast<const void*>(&stopAll),
    };
    return reached;
#endif
}
