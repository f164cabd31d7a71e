#pragma once

// The base class of every page shown as a tab of the page host (CTableControl). It turns the
// host's page messages into hooks, runs the activation and data-set workers under VrLock, routes
// commands and notifications to its parent on request, carries the page lock flag, posts
// status-bar progress to the main window and fills combo boxes from code tables.

#include "global/CodeTable.h"
#include "platform/Dialog.h"
#include "platform/Thread.h"

#include <QString>

#include <atomic>

class QComboBox;

class CTablePage : public platform::Dialog {
public:
    // Page messages from the host (WM_USER + 101 ...).
    static constexpr UINT MsgPageActive = WM_USER + 101;    // 1125
    static constexpr UINT MsgPageDeactive = WM_USER + 102;  // 1126
    static constexpr UINT MsgPageRefresh = WM_USER + 103;   // 1127
    static constexpr UINT MsgPageStop = WM_USER + 104;      // 1128
    static constexpr UINT MsgStepProgress = WM_USER + 106;  // 1130, to the main window
    static constexpr UINT MsgSetProgress = WM_USER + 107;   // 1131, to the main window
    static constexpr UINT MsgPageSelected = WM_USER + 108;  // 1132
    static constexpr UINT MsgPageLocalize = WM_USER + 110;  // 1134
    static constexpr UINT MsgPageOpenFile = WM_USER + 111;  // 1135
    static constexpr UINT MsgFinishActive = WM_USER + 112;  // 1136, from the activation worker
    static constexpr UINT MsgFinishSetData = WM_USER + 113; // 1137, from the data-set worker

    // Lock waits of the two workers, in milliseconds.
    static constexpr int kActiveLockWait = 10000;
    static constexpr int kSetDataLockWait = 5;

    // module: whose templates and texts the page finds first; the deriving plug-in's by default.
    explicit CTablePage(UINT templateId = 0, QWidget* parent = nullptr, const char* module = TALVIK_THIS_MODULE);
    ~CTablePage() override; // stops both workers as CleanThread does

    void EnableRouteCommand(bool enable = true) { m_bRouteCommand = enable; }
    bool IsRouteCommand() const { return m_bRouteCommand; }
    void EnableRouteCmdMsg(bool enable = true) { m_bRouteCmdMsg = enable; }
    bool IsRouteCmdMsg() const { return m_bRouteCmdMsg; }
    void EnableRouteNotify(bool enable = true) { m_bRouteNotify = enable; }
    bool IsRouteNotify() const { return m_bRouteNotify; }

    // The page lock flag: the host does not leave the page while it is 1. It never touches VrLock.
    // The polling address the page works on; -1 for none. Any thread.
    int DeviceIndex() const { return m_nDevIndex; }

    void PageLock() { m_nLock = 1; }
    void PageUnLock() { m_nLock = 0; }
    int IsLock() const { return m_nLock; }

    virtual void Localize() {}

    // Asks the worker to stop and joins it (it never kills it), then frees VrLock if that worker
    // still held it. A worker that never ran: nothing happens, VrLock untouched. Pages use it on
    // their own workers too. UI thread.
    void CleanThread(platform::Thread& thread);

    // Progress on the main window's status bar (posted, from any thread); 0 hides the bar.
    void StepProgress();
    void SetProgress(int value);

    void EnableButton(int controlId, int enable);
    void SetDlgItemTextInt(int controlId, int value);
    void SetDlgItemTextFloat(int controlId, float value);

    // Combo helpers; INT_MIN is "no code".
    void InitComboString(QComboBox& box, CodeTable table);
    void InitComboString(QComboBox& box, CodeTable table, int firstId);
    void InitComboStringWithData(QComboBox& box, CodeTable table, int filter);
    void InitComboStringNoClean(QComboBox& box, CodeTable table, int filter);
    int GetComboCode(QComboBox& box, CodeTable table);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

    // Worker bodies; page is the CTablePage. Each returns 0.
    static UINT __ThdDoPageActive(void* page);
    static UINT __ThdDoSetData(void* page);

protected:
    BOOL OnInitDialog() override;
    // Enter and Escape never close a page.
    void OnOK() override {}
    void OnCancel() override {}

    virtual void DoActive() {}      // activation worker, second step
    virtual void BeginActive() {}   // activation worker, first step
    virtual void EndActive() {}     // UI thread, on 1136, VrLock still held
    virtual void PreActive() {}     // UI thread, before the activation worker starts
    virtual void DoSetData() {}     // data-set worker
    virtual void BeginSetData() {}  // UI thread, before the data-set worker starts
    virtual void EndSetData() {}    // UI thread, on 1137, VrLock still held
    virtual void PreSetData() {}    // never run by the base class

    // Starts the activation worker when the page has a device and no activation worker runs.
    void DoPageActive();
    // BeginSetData, then the data-set worker, when the page has a device and none runs.
    void InvokeSetData();

    void CleanCombo(QComboBox& box);
    // n + 1 passes of: handle every waiting event of this thread, then sleep 1 ms.
    void SmartSleep(int n);

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The window is going: the workers are stopped first, so no hook runs on a dying page.
    void OnDestroy() override;

    LRESULT OnMsgPageActive(WPARAM, LPARAM);
    LRESULT OnMsgPageDeactive(WPARAM, LPARAM);
    LRESULT OnMsgPageRefresh(WPARAM, LPARAM);
    LRESULT OnMsgPageStop(WPARAM, LPARAM);
    LRESULT OnMsgPageSelected(WPARAM, LPARAM);
    LRESULT OnMsgLocalize(WPARAM, LPARAM);
    LRESULT OnMsgOpenFile(WPARAM, LPARAM);
    LRESULT OnMsgFinishActive(WPARAM, LPARAM);
    LRESULT OnMsgFinishSetData(WPARAM, LPARAM);

    bool m_bRouteCommand = false;
    bool m_bRouteCmdMsg = false;
    bool m_bRouteNotify = false;
    std::atomic<int> m_nLock{0};       // set and cleared by the page's workers too
    QString m_strSpare;
    std::atomic<int> m_nDevIndex{-1};  // polling address the page works on; -1 = none
    int m_nSpare = 0;
    // The two workers; "no worker" is !IsRunning().
    platform::Thread m_pThdPageActive;
    platform::Thread m_pThdSetData;

private:
    virtual void OnPageRefresh() {}
    virtual void OnPageStop() {}
    virtual void OnPageActive();       // PreActive, then DoPageActive
    virtual void OnPageSelected() {}
    virtual void OnPageDeActive() {}
    virtual void OnPageLocalize() {}
    virtual void OnPageOpenFile() {}
    virtual BOOL IsBusy() { return FALSE; }
};
