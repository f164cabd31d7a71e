#pragma once

// The left pane of the main frame: the device tree. It owns the system's device manager, opens
// the serial link at start-up, shows the port as the root and one node per polling address with
// check boxes that choose the addresses to scan, starts and ends scans, blinks the node being
// scanned, and runs the selection road that makes a device current and has the page host load
// the pages of its type.

#include "app/DeviceTreePane.h"
#include "base/XHtmlTree.h"
#include "device/VrDeviceMgr.h"
#include "platform/Window.h"

#include <QWidget>

class CTablePage;
class QMenu;
class VrCellDevice;

class VrLeftView : public QWidget, public platform::Window, public VrDeviceTreePane {
public:
    static constexpr int kTreeId = 1001;
    // Main frame to the tree after a dialog with a manager of its own closed.
    static constexpr UINT MsgRestoreDeviceMgr = WM_USER + 206; // 1230
    static constexpr UINT CmdReadCheckMarks = 32779;
    static constexpr UINT CmdOnlineOnly = 32783;
    static constexpr UINT CmdSearchAll = 32809;
    static constexpr UINT kBlinkMs = 500;
    // Node images.
    enum Image { ImageBlank = 0, ImagePort = 1, ImageNoDevice = 2, ImageOnline = 3, ImageOnlineSelected = 4 };

    // The "Manual online" command of a polling address, and back (-1: not such a command).
    static UINT ManualOnlineCommand(int address);
    static int ManualOnlineAddress(UINT command);

    explicit VrLeftView(QWidget* parent = nullptr);
    ~VrLeftView() override;

    // VrDeviceTreePane
    QWidget* Widget() override { return this; }
    bool CanScan() const override { return true; }
    void SearchDevices() override;
    bool IsOnlineOnly() const override { return m_bDisplayOnLineOnly != 0; }
    void ToggleOnlineOnly() override;
    void KillBlinkTimer() override;
    void StopScan() override;
    void OnScanFinished() override;
    void OpenSerialPort() override;
    void CloseSerialPort() override;
    void AttachPageHost(VrPageHost* host) override { m_pHost = host; }
    void OnInitialUpdate() override;
    bool CurrentCell(int& address, WORD& typeCode) const override;

    void BuildNodeTree(int selectAddress);
    QString GetComName() const;
    void ReadCheckMarks();
    void SearchAll();
    void ManualOnline(int address);

    // What a mouse click on item does (null: empty space), before the tree changes its selection.
    void OnTreeClick(HTREEITEM item);
    // The selection road for a newly selected node.
    void OnSelChanged(HTREEITEM item);
    // The popup menu of the port node ("Manual online"); the caller owns it.
    QMenu* CreateManualOnlineMenu(QWidget* parent);

    // The waits that give a leaving page's worker time to react (50 ms); tests shorten them.
    void SetSettleWait(DWORD ms) { m_nSettleMs = ms; }

    CXHtmlTree& Tree() { return *m_pTree; }
    VrDeviceMgr& DeviceMgr() { return m_DeviceMgr; }
    int CurIndex() const { return m_nCurIndex; }
    WORD LastType() const { return m_wLastType; }
    bool IsSelectEnabled() const { return m_bSelectEnabled != 0; }
    void SetSelectEnabled(bool enabled) { m_bSelectEnabled = enabled ? 1 : 0; }
    // The node of a cell, or null.
    HTREEITEM FindNode(const VrCellDevice* cell) const;
    HTREEITEM RootNode() const { return m_hRoot; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void OnDestroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LRESULT OnScanFinishedMsg(WPARAM, LPARAM);
    LRESULT OnCellResult(WPARAM wParam, LPARAM);
    LRESULT OnCellScanning(WPARAM wParam, LPARAM);
    LRESULT OnUpdateNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceOffline(WPARAM, LPARAM lParam);
    LRESULT OnRestoreDeviceMgr(WPARAM, LPARAM);
    LRESULT OnTimer(WPARAM wParam, LPARAM);

    void SelectCell(VrCellDevice* cell);
    void SelectRoot();
    // Puts the selection back on the current device's node without running the road.
    void KeepCurrentSelection();
    void SettleWait();
    CTablePage* ActivePage() const;
    void SendToActivePage(UINT message);
    static QString NodeText(const VrCellDevice& cell);
    void ShowNode(HTREEITEM node, const VrCellDevice& cell);

    CXHtmlTree* m_pTree = nullptr;
    int m_bDisplayOnLineOnly = 1;
    int m_bSelectEnabled = 1;
    int m_nCurIndex = -1;
    VrDeviceMgr m_DeviceMgr;
    HTREEITEM m_hRoot = nullptr;
    UINT_PTR m_nTimerId = 0;
    WORD m_wLastType = 0;
    VrPageHost* m_pHost = nullptr;
    DWORD m_nSettleMs = 50;
    bool m_bRebuilding = false;
};
