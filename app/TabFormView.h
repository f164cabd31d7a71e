#pragma once

// The page host pane: a tab control holding the pages that page plug-ins create. It chooses the
// plug-ins (the default pages, "common.dll" and the plug-ins of the selected device type, or one
// stand-alone plug-in for the Open command) and keeps every module it loaded, by table file
// name, until it goes away.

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
class VrDeviceTreePane;

class VrTabFormView : public QWidget, public platform::Window, public VrPageHost {
public:
    // The standard plug-ins loaded at start-up, repeats included.
    static const QStringList& PreloadList();
    // The stand-alone plug-in of the Open command for a type code; empty for any other code.
    static QString PluginFileForType(WORD typeCode);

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

protected:
    // Opens the module of a table file name in folder; null when it does not load.
    virtual std::unique_ptr<PluginModule> OpenModule(const QString& folder, const QString& fileName);

private:
    // Clears the pages, the page list and the file list; returns the program folder.
    QString StartPageChange();
    // The cached module of fileName, loading it first when needed; null when it does not load.
    PluginModule* CachedModule(const QString& folder, const QString& fileName);

    CTableControl* m_pTable = nullptr;
    QStringList m_fileList;
    std::vector<CTablePage*> m_pageList; // the pages added since the last change; not owned
    std::map<QString, std::unique_ptr<PluginModule>> m_libraries; // by table name, exact case
    int m_bDefaultPages = 1;
    BYTE m_byPollAddress = 0xFF;
    WORD m_wTypeCode = 0;
    VrDeviceTreePane* m_pTreePane = nullptr;
};
