/*
 * Selects the device services the panes work with: an atomic pointer names the installed ones, and
 * null falls back to a built-in object that reports no device.
 */
#include "app/DeviceServices.h"

#include <atomic>

namespace {

// No device manager in the process: nothing is ever current.
class NoDeviceServices : public VrDeviceServices {
public:
    void SetInfoHwnd(HWND hwnd) override { infoHwnd.store(hwnd); }
    void ClearCurrentDevice() override {}
    int GetCurrentDeviceIndex() override { return -1; }
    bool GetDevTable(int, BYTE*, int) override { return false; }

    std::atomic<HWND> infoHwnd{0};
};

NoDeviceServices& BuiltIn()
{
    // Constructed on first use, so it is available even to callers that run during static
    // initialisation.
    static NoDeviceServices services;
    return services;
}

std::atomic<VrDeviceServices*> g_services{nullptr};

} // namespace

VrDeviceServices& DeviceServices()
{
    VrDeviceServices* services = g_services.load(std::memory_order_acquire);
    return services ? *services : BuiltIn();
}

void SetDeviceServices(VrDeviceServices* services)
{
    g_services.store(services, std::memory_order_release);
}

HWND RegisteredInfoHwnd()
{
    // Reads the built-in object even while other services are installed; their registrations do
    // not appear here.
    return BuiltIn().infoHwnd.load();
}
