#pragma once

// The raw command dialog (template 131): sends any HART command by number to a polling address
// with hand-typed data bytes and shows the answer's response code, device status and data in
// hexadecimal. The send runs on a thread of its own, so the dialog stays responsive while the
// link repeats a command that got no answer.

#include "toolset/RawCommandInput.h"

#include "fieldlink/HartReply.h"
#include "platform/Dialog.h"
#include "platform/Thread.h"

#include <QString>

#include <mutex>

class VrSendCmdDlg : public platform::Dialog {
public:
    static constexpr UINT IDD = 131;
    // Controls of template 131.
    static constexpr int kIdData = 1001;
    static constexpr int kIdSend = 1002;
    static constexpr int kIdReceived = 1004;
    static constexpr int kIdClean = 1005;
    static constexpr int kIdRspCode = 1009;
    static constexpr int kIdCommand = 1010;
    static constexpr int kIdPolling = 1011;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdPollingLabel = 13007;
    static constexpr int kIdCommandLabel = 13008;
    static constexpr int kIdDataLabel = 13009;
    static constexpr int kIdRspCodeLabel = 13010;
    static constexpr int kIdReceivedLabel = 13011;

    // Posted by the send thread to the dialog when its send is over.
    static constexpr UINT MsgSendCmdEnd = 4024;

    explicit VrSendCmdDlg(QWidget* parent = nullptr);
    // Asks a send that still runs to stop and waits for it: its thread uses this object.
    ~VrSendCmdDlg() override;

    void Localize();

    // True while a send runs.
    bool IsSending() const { return m_sendThread.IsRunning(); }

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommandTable(UINT id, int code) override;

    void OnBnClickedButtonSend();
    void OnBnClickedEmpty();
    void OnBnClickedCancel();
    LRESULT OnMsgsendcmdend(WPARAM wParam, LPARAM lParam);

private:
    // The send thread's body: sends, then tells the dialog.
    static unsigned _ThreadSendCmd(VrSendCmdDlg* dialog, HWND hwnd);
    // The send with its repeats, then the answer into the result texts. Always 0.
    int sendCmd();
    // Fills the result texts from the send's reply; both stay empty when no answer came.
    void OnDisplay(const HartReply& reply);

    // Multi-line edits (1001, 1004) are no line edits, so the dialog reads and writes them itself.
    QString ControlText(int id) const;
    void SetControlText(int id, const QString& text);

    QString m_strData;
    QString m_strCommand;
    QString m_strPolling;
    BYTE m_byCommand = 0;
    BYTE m_byPolling = 0;
    // The checked request of the send that runs; set before its thread starts.
    RawCommandRequest m_request;

    // Written by the send thread, shown by the UI thread when MsgSendCmdEnd arrives.
    mutable std::mutex m_resultMutex;
    QString m_strRspCode;
    QString m_strReceived;

    platform::Thread m_sendThread;
};

// Creates the dialog as a modeless child of parent; the caller owns it. Null when the template
// cannot be built.
extern "C" VrSendCmdDlg* GetSendCmdDlg(QWidget* parent);
