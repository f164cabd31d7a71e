/*
 * Hosts dialog pages behind a tab strip and shows one at a time. m_pages, m_focus and m_ids run
 * parallel to the tabs, so one index addresses all four and they must grow and shrink together. A
 * user's click or key goes from HostTabBar to SelectTabByUser, which lets OnSelChanging refuse,
 * moves the tab and calls OnSelChange. ActivatePage switches from code without page messages or
 * the lock check. ResizeDialog places a page from the tab style, the strip size and the scroll
 * state.
 */
#include "base/TableControl.h"

#include "base/TablePage.h"
#include "platform/DialogTemplate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QTabBar>
#include <QWheelEvent>

#include <functional>

namespace {

// A tab bar whose user-driven changes go through the host, so the current page can refuse them.
class HostTabBar final : public QTabBar {
public:
    HostTabBar(QWidget* parent, std::function<void(int)> userSelect)
        : QTabBar(parent), userSelect_(std::move(userSelect))
    {
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        const int index = tabAt(e->position().toPoint());
        // A press on another tab is not passed to QTabBar, which would switch at once; the tab
        // moves only if the host agrees. Other presses keep Qt's behaviour.
        if (e->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
            userSelect_(index);
            e->accept();
            return;
        }
        QTabBar::mousePressEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        int step = 0;
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: step = -1; break;
        case Qt::Key_Right:
        case Qt::Key_Down: step = 1; break;
        default: QTabBar::keyPressEvent(e); return;
        }
        const int index = currentIndex() + step;
        // There is no wrap at either end. The key is accepted even there, so it does not travel on
        // to the parent.
        if (index >= 0 && index < count())
            userSelect_(index);
        e->accept();
    }
    // QTabBar would change tabs on the wheel without asking the page; ignoring the event leaves it
    // to the parent.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

private:
    std::function<void(int)> userSelect_;
};

} // namespace

CTableControl::CTableControl(QWidget* parent)
    : QWidget(parent), Window(this),
      m_tabBar(new HostTabBar(this, [this](int index) { SelectTabByUser(index); }))
{
    m_tabBar->setDrawBase(false);
    CreateHandle();
}

CTableControl::~CTableControl()
{
    DestroyWindow();
}

int CTableControl::AddPage(const QString& title, int pageId, CTablePage* page)
{
    // The 0 marks a page that stays the caller's when OnDestroy empties the control.
    return AddPage(title, pageId, TabDelete{page, 0});
}

int CTableControl::AddPage(const QString& title, int pageId, const QString& templateName, const char* module)
{
    const platform::DialogTemplate* tpl = platform::FindDialogTemplate(templateName, module);
    if (!tpl)
        return -1;
    auto* page = new CTablePage(tpl->id, this, module);
    if (!page->Create(*tpl, this)) {
        // Nothing else owns the page yet, so it is deleted here when its window cannot be created.
        delete page;
        return -1;
    }
    return AddPage(title, pageId, TabDelete{page, 1});
}

int CTableControl::AddPage(const QString& title, int pageId, UINT templateId, const char* module)
{
    const platform::DialogTemplate* tpl = platform::FindDialogTemplate(templateId, module);
    if (!tpl)
        return -1;
    auto* page = new CTablePage(templateId, this, module);
    if (!page->Create(*tpl, this)) {
        delete page;
        return -1;
    }
    return AddPage(title, pageId, TabDelete{page, 1});
}

// The other overloads end here. The entry joins m_pages and m_ids before OnInitPage, so an
// override can look the page up by index; its m_focus entry follows only afterwards, so the
// override must not activate the page.
int CTableControl::AddPage(const QString& title, int pageId, TabDelete entry)
{
    const int index = m_tabBar->addTab(title);
    if (index < 0)
        return -1;
    if (!entry.pPage) {
        m_tabBar->removeTab(index);
        return -1;
    }
    m_pages.push_back(entry);
    m_ids.push_back(pageId);
    entry.pPage->setParent(this); // hides it; only the first page is shown below
    LayoutTabBar();
    // A control without a size yet skips this; the page is placed later by resizeEvent or when it
    // is activated.
    if (width() > 0 && height() > 0)
        ResizeDialog(index, width(), height());
    // TRUE makes the page's first direct child its initial focus. FALSE records the widget that
    // has the focus now, so an override can choose one by focusing it.
    QWidget* focus = OnInitPage(index, pageId)
        ? entry.pPage->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
        : QApplication::focusWidget();
    m_focus.emplace_back(focus);
    // Qt makes the first tab added the current one by itself, so its page has to be shown to
    // match.
    if (index == 0)
        entry.pPage->show();
    return index;
}

BOOL CTableControl::OnInitPage(int, int)
{
    return TRUE;
}

void CTableControl::OnActivatePage(int index, int)
{
    if (ValidIndex(index) && m_pages[index].pPage)
        m_pages[index].pPage->SendMessage(CTablePage::MsgPageActive, 0, 0);
}

void CTableControl::OnDeactivatePage(int index, int)
{
    if (ValidIndex(index) && m_pages[index].pPage)
        m_pages[index].pPage->SendMessage(CTablePage::MsgPageDeactive, 0, 0);
}

// Takes the tab and its three parallel entries away together. The index must be valid, and the
// page pointer is read before the erase. Choosing another page to show is left to the caller.
void CTableControl::DropPage(int index, bool deletePage)
{
    CTablePage* page = m_pages[index].pPage;
    m_tabBar->removeTab(index);
    m_pages.erase(m_pages.begin() + index);
    m_focus.erase(m_focus.begin() + index);
    m_ids.erase(m_ids.begin() + index);
    if (!page)
        return;
    page->DestroyWindow();
    if (deletePage) {
        delete page;
    } else {
        // Still the caller's: keep it alive when the control's widget goes.
        page->hide();
        page->setParent(nullptr);
    }
}

BOOL CTableControl::RemovePage(int index)
{
    if (!ValidIndex(index))
        return FALSE;
    OnDestroyPage(index, m_ids[index]);
    const int count = GetPageCount();
    // Moves to a neighbour while the indexes still hold, so a current page is visible after the
    // removal. Of three pages, removing index 2 activates 1; removing index 0 activates 1, which
    // then becomes 0.
    if (count > 1 && index == GetCurSel())
        ActivatePage(index == count - 1 ? count - 2 : index + 1);
    // Deletes the page whatever its bDelete says, as CleanPage does; only OnDestroy looks at that
    // flag.
    DropPage(index, true);
    update();
    return TRUE;
}

void CTableControl::CleanPage()
{
    // Runs from the end so that erasing an entry does not shift those still to be visited.
    for (int index = GetPageCount() - 1; index >= 0; --index) {
        OnDestroyPage(index, m_ids[index]);
        DropPage(index, true);
    }
    update();
}

void CTableControl::OnDestroy()
{
    for (int index = GetPageCount() - 1; index >= 0; --index) {
        OnDestroyPage(index, m_ids[index]);
        DropPage(index, m_pages[index].bDelete == 1);
    }
}

int CTableControl::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

BOOL CTableControl::GetPageTitle(int index, QString& title) const
{
    if (!ValidIndex(index))
        return FALSE;
    title = m_tabBar->tabText(index).left(1023);
    return TRUE;
}

BOOL CTableControl::SetPageTitle(int index, const QString& title)
{
    if (!ValidIndex(index))
        return FALSE;
    m_tabBar->setTabText(index, title);
    update();
    return TRUE;
}

int CTableControl::GetPageID(int index) const
{
    return ValidIndex(index) ? m_ids[index] : -1;
}

int CTableControl::SetPageID(int index, int pageId)
{
    if (!ValidIndex(index))
        return -1;
    const int previous = m_ids[index];
    m_ids[index] = pageId;
    return previous;
}

// Ids are not checked for uniqueness: with duplicates the lowest index is returned.
int CTableControl::GetPageIndex(int pageId) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_ids[i] == pageId)
            return i;
    return -1;
}

int CTableControl::GetCurSel() const
{
    return m_tabBar->currentIndex();
}

BOOL CTableControl::ActivatePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    const int current = GetCurSel();
    if (index == current)
        return TRUE;
    if (ValidIndex(current)) {
        // Read before the page is hidden, because hiding a page that holds the focus makes Qt move
        // it elsewhere.
        m_focus[current] = QApplication::focusWidget();
        if (m_pages[current].pPage)
            m_pages[current].pPage->hide();
    }
    m_tabBar->setCurrentIndex(index);
    if (CTablePage* page = m_pages[index].pPage) {
        // Only the current page follows size changes, so one that was hidden may still have an old
        // geometry.
        ResizeDialog(index, width(), height());
        page->show();
        if (m_focus[index])
            m_focus[index]->setFocus();
    }
    return TRUE;
}

CTablePage* CTableControl::GetActivePage() const
{
    return GetPage(GetCurSel());
}

CTablePage* CTableControl::GetPage(int index) const
{
    return ValidIndex(index) ? m_pages[index].pPage : nullptr;
}

// Leaves a margin of 4 pixels on every side and takes the strip off one. With one row of 80x24
// tabs on top in 400x300, the strip is 24 and the page gets (4, 28) with size 392x268; with
// TCS_BOTTOM it starts at (4, 4). Vertical tabs take the tab width instead: left 84, width 312.
QRect CTableControl::PageRect(DWORD style, int rows, QSize tabSize, int cx, int cy)
{
    if (style & TCS_VERTICAL) {
        const int strip = rows * tabSize.width();
        const int left = (style & TCS_RIGHT) ? 4 : strip + 4;
        return QRect(left, 4, cx - strip - 8, cy - 8);
    }
    const int strip = rows * tabSize.height();
    const int top = (style & TCS_BOTTOM) ? 4 : strip + 4;
    return QRect(4, top, cx - 8, cy - strip - 8);
}

int CTableControl::GetRowCount() const
{
    return 1; // Qt's tab bar keeps its tabs in one row
}

QRect CTableControl::GetItemRect(int index) const
{
    return m_tabBar->tabRect(index);
}

void CTableControl::ResizeDialog(int index, int cx, int cy)
{
    CTablePage* page = GetPage(index);
    if (!page)
        return;
    const QRect area = PageRect(m_style, GetRowCount(), GetItemRect(index).size(), cx, cy);
    // Scrolling moves the page up and left, and the page is never smaller than its area. For the
    // area (4, 28) of 392x268, offset (0, 50) and extent 392x600, it is placed at (4, -22) with
    // size 392x600. The mask below, in page coordinates, is then (0, 50) of 392x268, exactly the
    // visible part.
    const QRect placed(area.topLeft() - m_scrollOffset, area.size().expandedTo(m_pageExtent));
    page->setGeometry(placed);
    // A page larger than its area or scrolled would cover the tab strip and the frame.
    if (placed == area)
        page->clearMask();
    else
        page->setMask(QRegion(area.translated(-placed.topLeft())));
}

// Offset and extent belong to the control and not to a page: the current page takes them now, the
// others when they are next placed.
void CTableControl::SetPageScroll(QPoint offset, QSize extent)
{
    m_scrollOffset = offset;
    m_pageExtent = extent;
    ResizeDialog(GetCurSel(), width(), height());
}

QRect CTableControl::DisplayArea() const
{
    // Without a current tab Qt returns an empty rectangle, so the strip counts as 0 and only the
    // margins are taken off.
    return PageRect(m_style, GetRowCount(), GetItemRect(GetCurSel()).size(), width(), height());
}

void CTableControl::Localize()
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[i].pPage)
            m_tabBar->setTabText(i, m_pages[i].pPage->windowTitle());
    update();
}

bool CTableControl::SelectTabByUser(int index)
{
    if (!ValidIndex(index) || index == GetCurSel())
        return false;
    LRESULT result = 0;
    // The order matters: OnSelChanging works on the old page while it is still current, and
    // OnSelChange reads the new index after the tab has moved. A nonzero result stops before the
    // tab bar is touched.
    OnSelChanging(&result);
    if (result)
        return false;
    m_tabBar->setCurrentIndex(index);
    OnSelChange(&result);
    return true;
}

void CTableControl::OnSelChanging(LRESULT* result)
{
    *result = 0;
    const int current = GetCurSel();
    if (!ValidIndex(current))
        return;
    // Sent before the lock is read, so a page can set or release its lock while handling the
    // message.
    OnDeactivatePage(current, m_ids[current]);
    CTablePage* page = m_pages[current].pPage;
    if (page && page->IsLock() == 1) {
        *result = 1;
        return;
    }
    m_focus[current] = QApplication::focusWidget();
    if (page)
        page->hide();
}

void CTableControl::OnSelChange(LRESULT* result)
{
    *result = 0;
    const int current = GetCurSel();
    if (!ValidIndex(current))
        return;
    if (CTablePage* page = m_pages[current].pPage) {
        ResizeDialog(current, width(), height());
        page->show();
        if (m_focus[current])
            m_focus[current]->setFocus();
    }
    // Comes last, so the page already has its size and is visible when it hears that it is active.
    OnActivatePage(current, m_ids[current]);
}

void CTableControl::SetTabStyle(DWORD style)
{
    m_style = style;
    if (style & TCS_VERTICAL)
        m_tabBar->setShape((style & TCS_RIGHT) ? QTabBar::RoundedEast : QTabBar::RoundedWest);
    else
        m_tabBar->setShape((style & TCS_BOTTOM) ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    // The shape changes the strip's size hint and orientation, so the strip is laid out before the
    // page is fitted beside it.
    LayoutTabBar();
    ResizeDialog(GetCurSel(), width(), height());
}

void CTableControl::LayoutTabBar()
{
    // Only the thickness comes from the hint; along its length the strip spans the whole control.
    // For right or bottom tabs it starts at the far edge less that thickness.
    const QSize hint = m_tabBar->sizeHint();
    if (m_style & TCS_VERTICAL) {
        const int w = hint.width();
        m_tabBar->setGeometry((m_style & TCS_RIGHT) ? width() - w : 0, 0, w, height());
    } else {
        const int h = hint.height();
        m_tabBar->setGeometry(0, (m_style & TCS_BOTTOM) ? height() - h : 0, width(), h);
    }
}

void CTableControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutTabBar();
    // Not asked for by the host, but a page that does not follow its area is what no user expects.
    ResizeDialog(GetCurSel(), width(), height());
}

void CTableControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const int current = GetCurSel();
    // The control does not keep the focus itself but passes it to the widget last used on the
    // current page.
    if (ValidIndex(current) && m_focus[current])
        m_focus[current]->setFocus();
}

void CTableControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    const int current = GetCurSel();
    if (ValidIndex(current))
        m_focus[current] = QApplication::focusWidget();
}

BOOL CTableControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    Window* parent = GetParent();
    // Commands from the pages go to the control's parent, so the host handles them. Without a
    // parent the command counts as not handled.
    return parent ? static_cast<BOOL>(parent->SendMessage(WM_COMMAND, wParam, lParam)) : FALSE;
}

BOOL CTableControl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    Window* parent = GetParent();
    const LRESULT parentResult = parent ? parent->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
    // The parent's answer serves twice, as the notification's result and as the handled flag; the
    // caller may pass null for the result.
    if (result)
        *result = parentResult;
    return static_cast<BOOL>(parentResult);
}

BOOL CTableControl::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    // Events of this code go to the parent alone, and without one they count as not handled. All
    // other codes take the usual route of the base class.
    if (code == CN_EVENT) {
        Window* parent = GetParent();
        return parent ? parent->OnCmdMsg(id, code, extra, handlerInfo) : FALSE;
    }
    return Window::OnCmdMsg(id, code, extra, handlerInfo);
}
