/*
 * Forwards the panes' requests to the device manager and the link in a build that has them.
 * Otherwise installing does nothing.
 */
#include "app/DeviceServices.h"

#ifdef TALVIK_HAVE_DEVICE

#include "device/HartLinkApi.h"
#include "device/VrDevice.h"
#include "device/VrInfo.h"
#include "fieldlink/VrUpdateInfo.h"

namespace {

class DeviceLibraryServices : public VrDeviceServices {
public:
    void SetInfoHwnd(HWND hwnd) override
    {
        VrInfo::SetInfoHwnd(hwnd);
        VrUpdateInfo::SetInfoHwnd(hwnd);
    }
    void ClearCurrentDevice() override { VrDevice::SetCurrentDevice(nullptr); }
    int GetCurrentDeviceIndex() override { return VrDevice::GetCurrentDeviceIndex(); }
    bool GetDevTable(int index, BYTE* out, int length) override
    {
        // Checked before the cast, which would turn -1 into address 255.
        if (index < 0 || index >= VrDevice::DevCount)
            return false;
        return device::Link().GetDevTable(static_cast<BYTE>(index), out, length) == 0xF0;
    }
};

} // namespace

void InstallDeviceServices()
{
    // Static because SetDeviceServices keeps only the pointer, which must outlive this call.
    static DeviceLibraryServices services;
    SetDeviceServices(&services);
}

#else

void InstallDeviceServices() {}

#endif
