#pragma once

// The page host pane: a tab control holding the pages that page plug-ins create. It chooses the
// plug-ins (the default pages, "common.dll" and the plug-ins of the selected device type, or one
// stand-alone plug-in for the Open command) and keeps every module it loaded, by table file
// name, until it goes away.
//
// The host is a scrolling form: when the shown page needs more room than the pane has (up to
// the scroll sizes, 2000 x 1500), the page keeps the room it needs and scroll bars reach the
// rest, so a small screen never squeezes a page's controls. The tab strip stays in place: only
// the page scrolls, so the other tabs are always in reach.

#include "app/PageHost.h"
#include "platform/Window.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class CTableControl;
class CTablePage;
class PluginModule;
class QScrollBar;
class VrDeviceTreePane;

class VrTabFormView : public QWidget, public platform::Window, public VrPageHost {
public:
    // The standard plug-ins loaded at start-up, repeats included.
    static const QStringList& PreloadList();
    // The stand-alone plug-in of the Open command for a type code; empty for any other code.
    static QString PluginFileForType(WORD typeCode);
    // Sets the scroll sizes again to 2000 x 1500 (text mapping mode: pixels).
    static constexpr UINT MsgResetScrollSizes = WM_USER + 115; // 1139
    static constexpr int kScrollWidth = 2000;
    static constexpr int kScrollHeight = 1500;

    explicit VrTabFormView(QWidget* parent = nullptr);
    ~VrTabFormView() override;

    CTableControl& TableControl() { return *m_pTable; }
    CTablePage* GetActivePage() const override;
    // Removes and deletes every page (their workers are stopped and joined).
    void CleanPages();
    // 1134 to every page, then the tab captions again.
    void LocalizePages();

    // The left pane, asked for its current cell when no device is current (null: none).
    void SetTreePane(VrDeviceTreePane* pane) { m_pTreePane = pane; }

    // Preloads the standard plug-ins and shows the default pages.
    void OnInitialUpdate();
    void PreLoadAllLibDll();
    void PreLoadLib(const QString& folder, const QString& fileName);
    // 1 when the module did not load, else 0.
    int LoadPlugin(const QString& folder, const QString& fileName);
    int LoadCommonPlugin(const QString& folder);
    void ReloadPages(WORD typeCode, WORD manufacturerId) override;
    void ShowDefaultPages() override;
    void OpenPluginByType(WORD typeCode, const QString& filePath);
    // True when the module of a stand-alone plug-in is in the program folder.
    static bool HasPluginForType(WORD typeCode);
    void OpenPluginFile(const QString& fileName, const QString& filePath);
    void LoadPluginList(const QString& folder);
    void BuildPluginList(const QString& configName);

    int GetDefaultPagesFlag() const override { return m_bDefaultPages; }
    void SetDefaultPagesFlag(int flag) override { m_bDefaultPages = flag; }

    const QStringList& FileList() const { return m_fileList; }
    const std::vector<CTablePage*>& PageList() const { return m_pageList; }
    bool IsLibraryCached(const QString& fileName) const { return m_libraries.count(fileName) != 0; }
    BYTE PollingAddress() const { return m_byPollAddress; }
    WORD TypeCode() const { return m_wTypeCode; }

    // The largest area the form scrolls over; each scroll-arrow step is a hundredth of it.
    void SetScrollSizes(QSize total);
    QSize ScrollSizes() const { return m_scrollSizes; }
    QScrollBar* HorizontalScrollBar() const { return m_hBar; }
    QScrollBar* VerticalScrollBar() const { return m_vBar; }

protected:
    // Opens the module of a table file name in folder; null when it does not load.
    virtual std::unique_ptr<PluginModule> OpenModule(const QString& folder, const QString& fileName);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Clears the pages, the page list and the file list; returns the program folder.
    QString StartPageChange();
    // The cached module of fileName, loading it first when needed; null when it does not load.
    PluginModule* CachedModule(const QString& folder, const QString& fileName);
    LRESULT OnResetScrollSizes(WPARAM wParam, LPARAM lParam);
    // The room the shown page needs, tab strip included, within the scroll sizes.
    QSize ContentNeed() const;
    // Shows the scroll bars that reach what the page needs beyond the pane, gives the tab control
    // the rest of the pane, and places the page at the scrolled position inside it.
    void UpdateScrollLayout();
    void PlaceContent();

    CTableControl* m_pTable = nullptr;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    QSize m_scrollSizes{kScrollWidth, kScrollHeight};
    QSize m_pageNeed; // the shown page's room, without the tab strip and frame
    bool m_bLayingOut = false;
    QStringList m_fileList;
    std::vector<CTablePage*> m_pageList; // the pages added since the last change; not owned
    std::map<QString, std::unique_ptr<PluginModule>> m_libraries; // by table name, exact case
    int m_bDefaultPages = 1;
    BYTE m_byPollAddress = 0xFF;
    WORD m_wTypeCode = 0;
    VrDeviceTreePane* m_pTreePane = nullptr;
};
