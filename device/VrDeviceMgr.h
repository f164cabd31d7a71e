#pragma once

// The 64 polling-address cells of one owner window, the scan pass over them on a thread of its
// own, the serial link's opening and closing, and the device-type to configuration-name table.
//
// A new manager becomes the system's (VrDevice). Only the manager that opened the link closes it:
// a dialog's manager that never opened the port leaves the tree's link alone, and one that did
// hands the open link back to the earlier manager that opened it when it goes away.

#include "device/VrCellDevice.h"
#include "platform/Thread.h"
#include "platform/WinTypes.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>

class VrDeviceMgr {
public:
    static constexpr int MaxDeviceCount = 64;

    VrDeviceMgr();
    // Stops a running pass; closes the link only when this manager holds it (see above).
    ~VrDeviceMgr();
    VrDeviceMgr(const VrDeviceMgr&) = delete;
    VrDeviceMgr& operator=(const VrDeviceMgr&) = delete;

    // Starts a scan pass unless one runs: all lamps off, then the pass on its own thread. Owner's
    // thread only.
    void ScanOnLine();
    // Ends a running pass and waits for it; the device lock is freed for the pass only when the
    // pass holds it. Owner's thread only.
    void StopScan();
    // True while a pass runs.
    bool IsScanning() const { return m_scanThread.IsRunning(); }

    // Opens the port named in the settings ([Device] SerialPort): nonzero when it opened.
    int OpenCommPort();
    // Closes the link when this manager opened it. Always 0.
    int CloseCommPort();

    VrCellDevice* GetDeviceAt(int i) const;
    int IsCanScan(int i) const;
    int GetOnLineCount() const;
    int GetValidCount() const;

    // The configuration name of a device type; "meterDF.ini" and false for a type not listed.
    static bool GetDevInfoByDevCode(WORD typeCode, QString& name);
    // True for the manufacturers whose devices have configurations of their own.
    static bool InvalidVendorID(WORD manufacturerId);

    std::atomic<HWND> m_hTree{0};
    QString m_strPort;

private:
    static UINT ThreadScanOnLine(void* manager);

    platform::Thread m_scanThread;
    std::array<std::unique_ptr<VrCellDevice>, MaxDeviceCount> m_pDevices;
};
