#pragma once

// The left pane of the main frame. The device tree with its device manager is not part of the
// program yet: the pane shows the loop without devices, and reports that it cannot scan, so the
// frame keeps the search commands off.

#include "app/DeviceTreePane.h"
#include "platform/Window.h"

#include <QWidget>

class QTreeWidget;

class VrLeftView : public QWidget, public platform::Window, public VrDeviceTreePane {
public:
    explicit VrLeftView(QWidget* parent = nullptr);
    ~VrLeftView() override;

    QWidget* Widget() override { return this; }
    bool CanScan() const override { return false; }
    void SearchDevices() override {}
    bool IsOnlineOnly() const override { return m_bDisplayOnLineOnly; }
    void ToggleOnlineOnly() override { m_bDisplayOnLineOnly = !m_bDisplayOnLineOnly; }
    void KillBlinkTimer() override {}
    void StopScan() override {}
    void OnScanFinished() override {}
    void OpenSerialPort() override {}
    void CloseSerialPort() override {}

private:
    QTreeWidget* m_pTree = nullptr;
    bool m_bDisplayOnLineOnly = true;
};
