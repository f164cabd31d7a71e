#pragma once

// The static facade through which pages and the main program reach the system's device manager
// and the current device without holding either.
//
// The system's manager is the last one constructed (or the one SetDeviceMgr names). When a
// manager is destroyed while it is the system's, the latest manager still alive takes its place,
// and a current cell of the destroyed manager is cleared, so no facade call ever reaches freed
// cells. Facade calls use the manager under a shared lock that destruction takes exclusively.

#include "fieldlink/HartReply.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <functional>

class VrCellDevice;
class VrDeviceMgr;

class VrDevice {
public:
    static constexpr int DevCount = 64;

    static std::atomic<VrDeviceMgr*> g_pDeviceMgr;
    static std::atomic<VrCellDevice*> g_pDevice;
    static std::atomic<int> g_nDeviceIndex;

    static void SetCurrentDevice(VrCellDevice* cell);
    static WORD GetCurDeviceType();
    // Makes mgr the system's manager; a manager that no longer exists is refused (nothing changes).
    static void SetDeviceMgr(VrDeviceMgr* mgr);
    static int IsCanScan(int address);
    static int GetOnlineDevCount();
    static int GetVaildDevCount();
    static int GetCurrentDeviceIndex();
    static VrCellDevice* GetDevice(int address);
    static HWND GetLeftTreeHandle();
    // Sends one command with the retry rule (three sends within the XTimer window) and returns
    // the last exchange's reply. Commands above 255 go through HartTransact directly.
    static HartReply WaitHartTransact(BYTE cmd, BYTE address, const BYTE* data, BYTE length);
    // The same with the last send result; the reply becomes the calling thread's last exchange,
    // which Fieldlink's getters read.
    static BYTE WaitHartSendCmd(BYTE cmd, BYTE address, const BYTE* data, BYTE length);

    // Runs f on the system manager's cell of address under the manager lock; false (f not run)
    // without a manager or for an address outside 0..63. f must not wait for the UI thread.
    static bool WithSystemCell(int address, const std::function<void(VrCellDevice&)>& f);

private:
    friend class VrDeviceMgr;
    static void Register(VrDeviceMgr* mgr);
    static void Unregister(VrDeviceMgr* mgr);
};
