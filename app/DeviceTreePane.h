#pragma once

// What the main frame asks of the device tree (the left pane): searching, the online-only
// switch, and the serial link's opening and closing.

#include "platform/WinTypes.h"

class QWidget;
class VrPageHost;

class VrDeviceTreePane {
public:
    virtual ~VrDeviceTreePane() = default;
    virtual QWidget* Widget() = 0;

    // False while no device manager stands behind the tree: the search commands are then off.
    virtual bool CanScan() const = 0;
    virtual void SearchDevices() = 0;
    virtual bool IsOnlineOnly() const = 0;
    virtual void ToggleOnlineOnly() = 0;

    virtual void KillBlinkTimer() = 0;
    // Ends a running scan pass and waits for its thread.
    virtual void StopScan() = 0;
    // What the tree does when a scan pass ended (rebuild, then "selected" to the active page).
    virtual void OnScanFinished() = 0;
    // Closes the serial link if open and opens it again on the configured port.
    virtual void OpenSerialPort() = 0;
    virtual void CloseSerialPort() = 0;

    // The page host whose pages follow the tree's selection.
    virtual void AttachPageHost(VrPageHost*) {}
    // The first update once the frame stands: the device tree opens the serial link here.
    virtual void OnInitialUpdate() {}
    // The polling address (-1: none) and type code of the tree's current cell; false when this
    // pane is not the device tree.
    virtual bool CurrentCell(int& address, WORD& typeCode) const
    {
        address = -1;
        typeCode = 0;
        return false;
    }
};
