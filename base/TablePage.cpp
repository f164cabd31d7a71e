/*
 * Turns page messages into virtual hooks and runs device work on two worker threads that share the
 * process-wide VrLock. Activation passes from the message through PreActive on the receiving
 * thread to a worker, which runs BeginActive and DoActive under the lock and then sends a message
 * back that leads to EndActive. Setting data takes the same path with its own hooks and a much
 * shorter wait for the lock. The remaining code forwards commands to the parent when the route
 * flags are set and fills combo boxes from code tables.
 */
#include "base/TablePage.h"

#include "base/Language.h"
#include "base/VrLock.h"
#include "platform/MessageTable.h"

#include <QComboBox>
#include <QCoreApplication>

#include <climits>

CTablePage::CTablePage(UINT templateId, QWidget* parent, const char* module)
    : platform::Dialog(templateId, parent, module)
{
}

// Both workers are joined before the window and the members they use go away. Virtual calls made
// from here reach this class's versions, not those of a deriving page.
CTablePage::~CTablePage()
{
    CleanThread(m_pThdPageActive);
    CleanThread(m_pThdSetData);
    DestroyWindow();
}

BOOL CTablePage::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    return TRUE;
}

void CTablePage::OnDestroy()
{
    CleanThread(m_pThdPageActive);
    CleanThread(m_pThdSetData);
    platform::Dialog::OnDestroy();
}

bool CTablePage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<CTablePage> table[] = {
        {MsgPageActive, &CTablePage::OnMsgPageActive},
        {MsgPageDeactive, &CTablePage::OnMsgPageDeactive},
        {MsgPageRefresh, &CTablePage::OnMsgPageRefresh},
        {MsgPageStop, &CTablePage::OnMsgPageStop},
        {MsgPageSelected, &CTablePage::OnMsgPageSelected},
        {MsgPageLocalize, &CTablePage::OnMsgLocalize},
        {MsgPageOpenFile, &CTablePage::OnMsgOpenFile},
        {MsgFinishActive, &CTablePage::OnMsgFinishActive},
        {MsgFinishSetData, &CTablePage::OnMsgFinishSetData},
    };
    // The table is tried first; the dialog sees a message only when no entry here handled it.
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || platform::Dialog::OnMessage(message, wParam, lParam, result);
}

LRESULT CTablePage::OnMsgPageActive(WPARAM, LPARAM)
{
    platform::Sleep(20);
    OnPageActive();
    return 0;
}

LRESULT CTablePage::OnMsgPageDeactive(WPARAM, LPARAM)
{
    OnPageDeActive();
    return 0;
}

LRESULT CTablePage::OnMsgPageRefresh(WPARAM, LPARAM)
{
    OnPageRefresh();
    return 0;
}

LRESULT CTablePage::OnMsgPageStop(WPARAM, LPARAM)
{
    OnPageStop();
    return 0;
}

LRESULT CTablePage::OnMsgPageSelected(WPARAM, LPARAM)
{
    OnPageSelected();
    return 0;
}

LRESULT CTablePage::OnMsgLocalize(WPARAM, LPARAM)
{
    if (GetSafeHwnd())
        OnPageLocalize();
    return 0;
}

LRESULT CTablePage::OnMsgOpenFile(WPARAM, LPARAM)
{
    OnPageOpenFile();
    return 0;
}

LRESULT CTablePage::OnMsgFinishActive(WPARAM, LPARAM)
{
    EndActive();
    return 0;
}

LRESULT CTablePage::OnMsgFinishSetData(WPARAM, LPARAM)
{
    EndSetData();
    return 0;
}

void CTablePage::OnPageActive()
{
    PreActive();
    DoPageActive();
}

void CTablePage::DoPageActive()
{
    // PreActive has already run by now, even when this test starts no worker. A repeated
    // activation during a running one is dropped, not queued.
    if (m_nDevIndex >= 0 && !m_pThdPageActive.IsRunning())
        m_pThdPageActive.Start([this] { __ThdDoPageActive(this); });
}

void CTablePage::InvokeSetData()
{
    if (m_nDevIndex < 0 || m_pThdSetData.IsRunning())
        return;
    // Runs before the thread exists, so it can prepare data for DoSetData without racing it. If
    // the worker then fails to get the lock, EndSetData does not follow.
    BeginSetData();
    m_pThdSetData.Start([this] { __ThdDoSetData(this); });
}

UINT CTablePage::__ThdDoPageActive(void* param)
{
    auto* page = static_cast<CTablePage*>(param);
    // Without the lock the worker ends here, so neither BeginActive nor DoActive runs and no
    // finishing message is sent.
    if (!page || !VrLock::TryLock(kActiveLockWait))
        return 0;
    page->BeginActive();
    if (!platform::StopRequested())
        page->DoActive();
    // The finishing message is sent, not posted: EndActive runs on the UI thread while this
    // worker still holds the lock. A stop request ends the wait for it.
    if (platform::Sleep(100))
        platform::SendMessage(page->GetSafeHwnd(), MsgFinishActive, 0, 100);
    // Only the lock's release is left: a new activation may start (and join this worker) now.
    platform::Thread::FinishWork();
    VrLock::UnLock();
    return 0;
}

UINT CTablePage::__ThdDoSetData(void* param)
{
    auto* page = static_cast<CTablePage*>(param);
    // With a wait of only 5 ms, the request is given up almost at once while another conversation
    // holds the lock, whereas activation waits up to 10 seconds.
    if (!page || !VrLock::TryLock(kSetDataLockWait))
        return 0;
    page->DoSetData();
    if (platform::Sleep(100))
        platform::SendMessage(page->GetSafeHwnd(), MsgFinishSetData, 0, 100);
    platform::Thread::FinishWork();
    VrLock::UnLock();
    return 0;
}

void CTablePage::CleanThread(platform::Thread& thread)
{
    if (!thread.Joinable())
        return;
    thread.Stop();
    // A worker can end while still registered as holder. The release goes by its serial because
    // this thread is not the holder, and it does nothing if the lock is free or held by someone
    // else.
    VrLock::UnLockFor(thread.Serial());
}

void CTablePage::StepProgress()
{
    platform::PostMessage(platform::GetMainWindow(), MsgStepProgress, 0, 0);
}

void CTablePage::SetProgress(int value)
{
    platform::PostMessage(platform::GetMainWindow(), MsgSetProgress, static_cast<WPARAM>(value), 0);
}

BOOL CTablePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL own = platform::Dialog::OnCommand(wParam, lParam);
    // The page's own handling runs in both cases; with routing on, its result is dropped and the
    // parent's answer is returned.
    if (!m_bRouteCommand)
        return own;
    platform::Window* parent = GetParent();
    return parent ? static_cast<BOOL>(parent->SendMessage(WM_COMMAND, wParam, lParam)) : FALSE;
}

BOOL CTablePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const BOOL own = platform::Dialog::OnNotify(wParam, lParam, result);
    if (!m_bRouteNotify)
        return own;
    platform::Window* parent = GetParent();
    const LRESULT parentResult = parent ? parent->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
    // The parent's answer replaces whatever the dialog stored here; without a parent it becomes 0.
    if (result)
        *result = parentResult;
    return static_cast<BOOL>(parentResult);
}

BOOL CTablePage::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    const BOOL own = platform::Dialog::OnCmdMsg(id, code, extra, handlerInfo);
    // Only CN_EVENT is passed on; other codes keep the page's own answer even with routing on.
    if (!m_bRouteCmdMsg || code != CN_EVENT)
        return own;
    platform::Window* parent = GetParent();
    return parent ? parent->OnCmdMsg(id, code, extra, handlerInfo) : FALSE;
}

void CTablePage::EnableButton(int controlId, int enable)
{
    if (QWidget* control = GetDlgItem(controlId))
        control->setEnabled(enable != 0);
}

void CTablePage::SetDlgItemTextInt(int controlId, int value)
{
    SetDlgItemText(controlId, QString::number(value));
}

void CTablePage::SetDlgItemTextFloat(int controlId, float value)
{
    // The format always gives six decimals, so 1.5 shows as 1.500000.
    SetDlgItemText(controlId, QString::asprintf("%f", static_cast<double>(value)));
}

void CTablePage::CleanCombo(QComboBox& box)
{
    while (box.count() > 0)
        box.removeItem(0);
    box.setCurrentIndex(-1);
}

void CTablePage::InitComboString(QComboBox& box, CodeTable table)
{
    CleanCombo(box);
    for (int i = 0; i < table.count; ++i)
        box.insertItem(i, table.GetStr(i));
}

void CTablePage::InitComboString(QComboBox& box, CodeTable table, int firstId)
{
    CleanCombo(box);
    // The table only gives the number of entries; the texts come by id from section "global" of
    // the language file, else from the page's own string table and then the chain.
    for (int i = 0; i < table.count; ++i)
        box.insertItem(i, GetResString(QStringLiteral("global"), firstId + i, QString(), Module()));
}

void CTablePage::InitComboStringWithData(QComboBox& box, CodeTable table, int filter)
{
    CleanCombo(box);
    InitComboStringNoClean(box, table, filter);
}

// Filter 0 adds rows 0 and 1, filter 1 adds row 12, and other values add the rest. With a table of
// 14 rows, filter 2 gives rows 2 to 11 and 13. Each code is stored as item data, so it stays with
// its text wherever the item lands.
void CTablePage::InitComboStringNoClean(QComboBox& box, CodeTable table, int filter)
{
    if (table.count <= 0)
        return;
    auto append = [&](int row) {
        if (row < 0 || row >= table.count)
            return;
        const QString text = table.GetStr(row);
        int at = box.count();
        // A box that sorts its entries (the sorted combo style) places the text in order.
        if (box.insertPolicy() == QComboBox::InsertAlphabetically) {
            at = 0;
            // Passing equal texts too keeps duplicates in the order they were added.
            while (at < box.count() && QString::localeAwareCompare(box.itemText(at), text) <= 0)
                ++at;
        }
        box.insertItem(at, text, table.GetCode(row));
    };
    if (filter == 0) {
        append(0);
        append(1);
    } else if (filter == 1) {
        append(12);
    } else {
        for (int row = 0; row < table.count; ++row)
            if (row != 0 && row != 1 && row != 12)
                append(row);
    }
}

int CTablePage::GetComboCode(QComboBox& box, CodeTable table)
{
    const int index = box.currentIndex();
    // The box index is used directly as the table row, so this suits boxes that hold the whole
    // table in table order.
    if (index < 0 || index >= table.count)
        return INT_MIN;
    return table.GetCode(index);
}

void CTablePage::SmartSleep(int n)
{
    // An n of 0 still makes one pass; a negative n makes none. Handlers run inside this call, so
    // page state may differ afterwards.
    for (int pass = 0; pass <= n; ++pass) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        platform::Sleep(1);
    }
}
