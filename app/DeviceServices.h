#pragma once

// What the main program's panes need of the device manager (Device) and of the link (Fieldlink)
// beyond what Fieldlink already exports: the status window registration, the current device and
// a copy of its device record. The program installs the implementation over those libraries;
// until one is installed there is no current device, so status updates for one change nothing.

#include "platform/WinTypes.h"

class VrDeviceServices {
public:
    static constexpr int kDevTableSize = 2508;

    virtual ~VrDeviceServices() = default;
    // VrInfo::SetInfoHwnd and VrUpdateInfo::SetInfoHwnd.
    virtual void SetInfoHwnd(HWND hwnd) = 0;
    // VrDevice::SetCurrentDevice(nullptr).
    virtual void ClearCurrentDevice() = 0;
    // VrDevice::GetCurrentDeviceIndex: -1 when no device is current.
    virtual int GetCurrentDeviceIndex() = 0;
    // HartGetDevTable: copies the 2508-byte record of a polling address; false when refused.
    virtual bool GetDevTable(int index, BYTE* out, int length) = 0;
};

// The installed services (never null).
VrDeviceServices& DeviceServices();
// Installs services (the caller keeps them); nullptr restores the built-in ones.
void SetDeviceServices(VrDeviceServices* services);
// The information pane's window as last registered with the built-in services (0: none).
HWND RegisteredInfoHwnd();

// Installs the services over the device manager when the program is built with it; without it
// the built-in ones stay.
void InstallDeviceServices();
