#pragma once

// The main window: the device tree, the page host and the information pane in two splitters,
// the menu, the toolbar, the accelerators and the status bar with the pages' progress control.

#include "app/InfoView.h"
#include "platform/Window.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <vector>

class CStatusProgress;
class CThreadCmdShow;
class QAction;
class QMenu;
class QSplitter;
class QToolBar;
class VrDeviceTreePane;
class VrTabFormView;

namespace platform {
class StatusBar;
}

class VrMainFrame : public QMainWindow, public platform::Window, public VrInfoPaneHost {
public:
    static constexpr int kTreeWidth = 300;
    static constexpr int kInfoPaneWidth = 210;
    static constexpr int kMinColumnWidth = 10;
    static constexpr UINT kProgressPaneId = 101;
    static constexpr UINT kToolBarId = 0xE800;
    static constexpr UINT kStatusBarId = 0xE801;
    // The stand-alone plug-in of command 32846.
    static constexpr WORD kWirelessTypeCode = 0xFF01;

    struct ColumnWidths {
        int host;
        int info;
    };
    // The resize rule: the information pane is 210 wide (0 while collapsed), the page host takes
    // what the tree leaves, at least 10.
    static ColumnWidths ComputeColumnWidths(int frameWidth, int treeWidth, bool miniWarning);
    // 209 for the Russian edition, 212 for the Indian, else 128.
    static int ChooseFrameIcon();

    explicit VrMainFrame(QWidget* parent = nullptr);
    ~VrMainFrame() override;

    // Window creation (menu, toolbar, status bar, progress, texts) and client creation (the three
    // panes). False when a part cannot be created.
    bool Create();
    // Re-reads every visible text.
    void Localize();
    // Takes the system down in order: frame monitor, scan and serial link, pages and their
    // workers, status pane. Runs once; closing the frame runs it.
    void Shutdown();
    // The reopen sequence after a port change: the active page's work and the scan stop first.
    void ReopenPort();

    // VrInfoPaneHost
    void SetStatusText(const QString& text) override;
    void OpenInfoPane() override;

    bool IsMiniWarning() const { return m_bMiniWarning != 0; }
    bool IsSplitterReady() const { return m_bSplitterReady != 0; }
    int GetFrameIconId() const { return m_nIconId; }
    VrInfoView* InfoView() const { return m_pInfoView; }
    VrTabFormView* TabView() const { return m_pTabView; }
    VrDeviceTreePane* TreePane() const { return m_pTreePane; }
    // The open frame monitor, or null.
    CThreadCmdShow* CmdShowThread() const { return m_pCmdShowThread.get(); }
    CStatusProgress* Progress() const { return m_wndProgress; }
    platform::StatusBar* StatusBarPanes() const { return m_wndStatusBar; }
    QSplitter* OuterSplitter() const { return m_wndSplitter; }
    QSplitter* InnerSplitter() const { return m_wndSplitter2; }
    QToolBar* ToolBar() const { return m_wndToolBar; }
    // The action of a command id, or null.
    QAction* CommandAction(UINT id) const;
    // The top-level menus in order (File, View, Device, Window, Setting, Help).
    const std::vector<QMenu*>& Menus() const { return m_menus; }
    // Enables, disables and checks the commands as the frame's state says.
    void UpdateCommandUI();

protected:
    // The left pane; the program's is VrLeftView.
    virtual VrDeviceTreePane* CreateTreePane(QWidget* parent);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool CreateMenus();
    bool CreateToolBar();
    bool CreateStatusBar();
    bool CreateClient();
    QAction* AddCommand(QMenu* menu, UINT id, const QString& text);
    void RecalcColumns();
    void SendToActivePage(UINT message);
    void MovePaneFocus(int step);
    bool IsCommandEnabled(UINT id) const;

    LRESULT OnStepProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnReopenPort(WPARAM wParam, LPARAM lParam);
    LRESULT OnCmdShowClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnClose(WPARAM wParam, LPARAM lParam);

    void OnLanguage();
    void OnAbout();
    void OnStopSearching();
    void EndCmdShowThread();

    QSplitter* m_wndSplitter = nullptr;
    QSplitter* m_wndSplitter2 = nullptr;
    int m_bSplitterReady = 0;
    int m_bMiniWarning = 1;
    CStatusProgress* m_wndProgress = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    platform::StatusBar* m_wndStatusBar = nullptr;
    VrDeviceTreePane* m_pTreePane = nullptr;
    VrTabFormView* m_pTabView = nullptr;
    VrInfoView* m_pInfoView = nullptr;
    std::vector<QMenu*> m_menus;
    std::map<UINT, QAction*> m_actions;
    int m_nIconId = 128;
    bool m_bShutDown = false;
    std::unique_ptr<CThreadCmdShow> m_pCmdShowThread;
};
