#pragma once

// The tab control that hosts the pages: one page shown at a time in the display area, 1125/1126
// sent to a page as it is shown or left, a locked page cannot be left by the user, the focused
// child of each page is remembered, and every command and notification goes on to the parent.

#include "platform/ModuleName.h"
#include "platform/Window.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class CTablePage;
class QTabBar;

class CTableControl : public QWidget, public platform::Window {
public:
    struct TabDelete {
        CTablePage* pPage = nullptr;
        int bDelete = 0; // 1: the control created the page and deletes it with its window
    };

    explicit CTableControl(QWidget* parent = nullptr);
    ~CTableControl() override;

    // Adds a page that stays the caller's (bDelete 0); RemovePage and CleanPage delete it all the
    // same. Returns the new tab index or -1.
    int AddPage(const QString& title, int pageId, CTablePage* page);
    // Adds a plain CTablePage built from a registered template (bDelete 1); -1 if it cannot be built.
    // The template is the calling module's own when it has one of that name or id.
    int AddPage(const QString& title, int pageId, const QString& templateName,
                const char* module = TALVIK_THIS_MODULE);
    int AddPage(const QString& title, int pageId, UINT templateId, const char* module = TALVIK_THIS_MODULE);

    BOOL RemovePage(int index);
    void CleanPage();
    int GetPageCount() const;
    BOOL GetPageTitle(int index, QString& title) const;
    BOOL SetPageTitle(int index, const QString& title);
    int GetPageID(int index) const;
    int SetPageID(int index, int pageId);
    int GetPageIndex(int pageId) const;
    // Shows the tab without any page message and without asking the lock flag.
    BOOL ActivatePage(int index);
    CTablePage* GetActivePage() const;
    CTablePage* GetPage(int index) const;
    // Places that page in the display area of a cx x cy client area: moved back by the page
    // scroll and at least as large as the page extent, clipped to the area.
    void ResizeDialog(int index, int cx, int cy);
    // Scrolls the pages inside the display area, as a form scrolls its contents: each page is at
    // least extent large and moved back by offset, and only what lies inside the area shows, so
    // the tab strip stays in place. (0, 0) and an empty extent: the page fills the area.
    void SetPageScroll(QPoint offset, QSize extent);
    QPoint PageScrollOffset() const { return m_scrollOffset; }
    // The display area of the shown page in the control's present size.
    QRect DisplayArea() const;
    void Localize();

    // What a click on tab index does: OnSelChanging (the current page may refuse), then the switch
    // and OnSelChange. False when the current page kept the selection.
    bool SelectTabByUser(int index);

    int GetCurSel() const;
    // TCS_VERTICAL, TCS_RIGHT / TCS_BOTTOM: where the tabs sit.
    void SetTabStyle(DWORD style);
    DWORD GetTabStyle() const { return m_style; }

    // The page rectangle for a tab strip of rows x tab size in a cx x cy client area.
    static QRect PageRect(DWORD style, int rows, QSize tabSize, int cx, int cy);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

protected:
    virtual BOOL OnInitPage(int index, int pageId);
    virtual void OnActivatePage(int index, int pageId);
    virtual void OnDeactivatePage(int index, int pageId);
    virtual void OnDestroyPage(int index, int pageId) {}

    // The tab strip's geometry, as the display area is computed from it.
    virtual int GetRowCount() const;
    virtual QRect GetItemRect(int index) const;

    int AddPage(const QString& title, int pageId, TabDelete entry);
    void OnSelChanging(LRESULT* result);
    void OnSelChange(LRESULT* result);
    void OnDestroy() override;

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool ValidIndex(int index) const { return index >= 0 && index < GetPageCount(); }
    void DropPage(int index, bool deletePage);
    void LayoutTabBar();

    QTabBar* m_tabBar;
    DWORD m_style = 0;
    std::vector<TabDelete> m_pages;
    std::vector<QPointer<QWidget>> m_focus;
    std::vector<int> m_ids;
    QPoint m_scrollOffset;
    QSize m_pageExtent;
};
