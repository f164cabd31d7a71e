#pragma once

// The static facade through which pages and the main program reach the system's device manager
// and the current device without holding either.
//
// The system's manager is the last one constructed (or the one SetDeviceMgr names). When a
// manager is destroyed while it is the system's, the latest manager still alive takes its place,
// and a current cell of the destroyed manager is cleared, so no facade call ever reaches freed
// cells. Facade calls use the manager under a shared lock that destruction takes exclusively.
//
// The process-wide variables are Device's own (not exported): pages and the main program reach
// the manager and its cells only through the calls below, which hand out copies.

#include "fieldlink/HartReply.h"
#include "platform/Visibility.h"
#include "platform/WinTypes.h"

#include <QString>

#include <atomic>
#include <functional>

class VrCellDevice;
class VrDeviceMgr;

class VrDevice {
public:
    static constexpr int DevCount = 64;

    TALVIK_LIBRARY_INTERNAL static std::atomic<VrDeviceMgr*> g_pDeviceMgr;
    TALVIK_LIBRARY_INTERNAL static std::atomic<VrCellDevice*> g_pDevice;
    TALVIK_LIBRARY_INTERNAL static std::atomic<int> g_nDeviceIndex;

    static void SetCurrentDevice(VrCellDevice* cell);
    static WORD GetCurDeviceType();
    // Makes mgr the system's manager; a manager that no longer exists is refused (nothing changes).
    static void SetDeviceMgr(VrDeviceMgr* mgr);
    // Whether mgr is the system's manager.
    static bool IsSystemManager(const VrDeviceMgr* mgr);
    static int IsCanScan(int address);
    static int GetOnlineDevCount();
    static int GetVaildDevCount();
    static int GetCurrentDeviceIndex();
    static VrCellDevice* GetDevice(int address);
    // A copy of the system manager's cell of address, taken under the manager lock: what pages
    // keep of a device (its identity, flags and stored status). False (copy untouched) without a
    // manager or for an address outside 0..63.
    static bool CopyDevice(int address, VrCellDevice& copy);
    // The same after the cell took its identity texts anew from the device record
    // (VrCellDevice::GetInfo). UI thread.
    static bool RefreshDevice(int address, VrCellDevice& copy);
    // A copy of the device record of address as the link holds it now (HartDevTable::Initial()
    // for an address outside 0..63): what a page shows of a device before its own jobs read it.
    // A job's results come with its replies (HartReply::record).
    static HartDevTable GetDeviceRecord(int address);
    static HWND GetLeftTreeHandle();
    // Sends one command with the retry rule (three sends within the XTimer window) and returns
    // the last exchange's reply. Commands above 255 go through HartTransact directly.
    static HartReply WaitHartTransact(BYTE cmd, BYTE address, const BYTE* data, BYTE length);
    // The same with the last send result; the reply becomes the calling thread's last exchange,
    // which Fieldlink's getters read.
    static BYTE WaitHartSendCmd(BYTE cmd, BYTE address, const BYTE* data, BYTE length);

    // A device that restarts (after a factory restore): its cell goes offline and the tree is told
    // to show the default pages.
    static void TakeOffline(int address);
    // A device that took a new polling address: the cell of to takes over what the cell of from
    // knew, from goes offline and unmarked, to becomes the current device and the tree is told.
    // False (nothing changed) without a manager or for an address outside 0..63. UI thread.
    static bool MoveDevice(int from, int to);
    // A device whose tag was written: its cell keeps the new tag and the tree shows it. UI thread.
    static void RenameDevice(int address, const QString& tag);

    // Runs f on the system manager's cell of address under the manager lock; false (f not run)
    // without a manager or for an address outside 0..63. f must not wait for the UI thread.
    static bool WithSystemCell(int address, const std::function<void(VrCellDevice&)>& f);

private:
    friend class VrDeviceMgr;
    static void Register(VrDeviceMgr* mgr);
    static void Unregister(VrDeviceMgr* mgr);
};
