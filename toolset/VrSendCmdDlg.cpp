/*
 * Sends one hand-typed HART command on a worker thread and shows what came back. Send checks the
 * typed texts into a request, keeps it in m_request and starts the thread. The thread transacts,
 * leaves the formatted answer in two strings under m_resultMutex and posts MsgSendCmdEnd; the
 * handler on the UI thread then copies the strings into the controls. The worker itself touches no
 * control, and m_request must not change while it runs.
 */
#include "toolset/VrSendCmdDlg.h"

#include "toolset/ToolsetTexts.h"

#include "base/XTimer.h"
#include "device/HartRetry.h"
#include "fieldlink/HartComm.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The dialog becomes the control's Qt parent and deletes it; the id is what later item lookups
// search for.
template <class T>
T* AddControl(QWidget* dialog, int id)
{
    auto* control = new T(dialog);
    platform::SetControlId(control, id);
    return control;
}

void SetUpSendCmdDialog(QWidget* dialog)
{
    auto* layout = new QGridLayout(dialog);
    int row = 0;
    // Takes row by reference, so each call moves to the next line and the buttons land below the
    // last field.
    auto addRow = [&](int labelId, QWidget* field) {
        layout->addWidget(AddControl<QLabel>(dialog, labelId), row, 0, Qt::AlignTop);
        layout->addWidget(field, row, 1, 1, 2);
        ++row;
    };
    addRow(VrSendCmdDlg::kIdPollingLabel, AddControl<QLineEdit>(dialog, VrSendCmdDlg::kIdPolling));
    addRow(VrSendCmdDlg::kIdCommandLabel, AddControl<QLineEdit>(dialog, VrSendCmdDlg::kIdCommand));
    auto* data = AddControl<QPlainTextEdit>(dialog, VrSendCmdDlg::kIdData);
    // Tab leaves the data field instead of typing a tab character into the bytes.
    data->setTabChangesFocus(true);
    addRow(VrSendCmdDlg::kIdDataLabel, data);
    auto* rspCode = AddControl<QLineEdit>(dialog, VrSendCmdDlg::kIdRspCode);
    rspCode->setReadOnly(true);
    addRow(VrSendCmdDlg::kIdRspCodeLabel, rspCode);
    auto* received = AddControl<QPlainTextEdit>(dialog, VrSendCmdDlg::kIdReceived);
    received->setReadOnly(true);
    addRow(VrSendCmdDlg::kIdReceivedLabel, received);
    auto* send = AddControl<QPushButton>(dialog, VrSendCmdDlg::kIdSend);
    // With auto-default off on all three buttons, Enter in a line edit does not trigger a send or
    // close the dialog.
    send->setAutoDefault(false);
    auto* clean = AddControl<QPushButton>(dialog, VrSendCmdDlg::kIdClean);
    clean->setAutoDefault(false);
    auto* cancel = AddControl<QPushButton>(dialog, VrSendCmdDlg::kIdCancel);
    cancel->setAutoDefault(false);
    layout->addWidget(send, row, 0);
    layout->addWidget(clean, row, 1);
    layout->addWidget(cancel, row, 2);
    dialog->resize(420, 360);
}

const platform::DialogTemplateRegistrar kSendCmdTemplate({VrSendCmdDlg::IDD, "IDD_SEND_CMD", &SetUpSendCmdDialog});

} // namespace

VrSendCmdDlg::VrSendCmdDlg(QWidget* parent) : Dialog(IDD, parent)
{
}

VrSendCmdDlg::~VrSendCmdDlg()
{
    // Has to come before the members are destroyed, since the thread reads m_request and writes
    // the result strings.
    m_sendThread.Stop();
}

BOOL VrSendCmdDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    Localize();
    m_strPolling = QStringLiteral("0");
    SetControlText(kIdPolling, m_strPolling);
    return TRUE;
}

void VrSendCmdDlg::Localize()
{
    if (!GetSafeHwnd())
        return;
    setWindowTitle(ToolsetString(ToolsetText::SendCommandTitle));
    SetDlgItemText(kIdPollingLabel, ToolsetString(ToolsetText::Polling));
    SetDlgItemText(kIdCommandLabel, ToolsetString(ToolsetText::Command));
    SetDlgItemText(kIdDataLabel, ToolsetString(ToolsetText::DataToSend));
    SetDlgItemText(kIdSend, ToolsetString(ToolsetText::Send));
    SetDlgItemText(kIdClean, ToolsetString(ToolsetText::Clean));
    SetDlgItemText(kIdRspCodeLabel, ToolsetString(ToolsetText::RespondCode));
    SetDlgItemText(kIdReceivedLabel, ToolsetString(ToolsetText::ReceivedData));
    SetDlgItemText(kIdCancel, ToolsetString(ToolsetText::Cancel));
}

bool VrSendCmdDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<VrSendCmdDlg> table[] = {
        {MsgSendCmdEnd, &VrSendCmdDlg::OnMsgsendcmdend},
    };
    // The base class sees a message only when this table has no entry that handled it.
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || Dialog::OnMessage(message, wParam, lParam, result);
}

bool VrSendCmdDlg::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<VrSendCmdDlg> table[] = {
        {kIdSend, BN_CLICKED, &VrSendCmdDlg::OnBnClickedButtonSend},
        {kIdClean, BN_CLICKED, &VrSendCmdDlg::OnBnClickedEmpty},
        {kIdCancel, BN_CLICKED, &VrSendCmdDlg::OnBnClickedCancel},
    };
    return platform::RunCommandTable(this, table, id, code) || Dialog::OnCommandTable(id, code);
}

void VrSendCmdDlg::OnBnClickedButtonSend()
{
    m_strData = ControlText(kIdData);
    m_strCommand = ControlText(kIdCommand);
    m_strPolling = ControlText(kIdPolling);

    RawCommandRequest request;
    // The check returns 0 for good input, otherwise the id of the text that tells the user what is
    // wrong; nothing is sent then.
    if (const int fault = CheckRawCommandInput(m_strPolling, m_strCommand, m_strData, request)) {
        platform::MessageBox(GetSafeHwnd(), ToolsetString(fault));
        return;
    }
    // A press during a running send is dropped. This also protects m_request, which the thread
    // reads without a lock.
    if (m_sendThread.IsRunning())
        return;
    m_byCommand = request.command;
    m_byPolling = request.address;
    m_request = request;
    // The window handle is fetched on the UI thread and passed by value, so the worker need not
    // ask the dialog for it.
    const HWND hwnd = GetSafeHwnd();
    m_sendThread.Start([this, hwnd] { _ThreadSendCmd(this, hwnd); });
}

// Polling address and command number stay, ready for another send. A send still under way fills
// the answer fields again when it ends.
void VrSendCmdDlg::OnBnClickedEmpty()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetControlText(kIdReceived, QString());
    SetControlText(kIdRspCode, QString());
    SetControlText(kIdData, QString());
    QApplication::restoreOverrideCursor();
}

void VrSendCmdDlg::OnBnClickedCancel()
{
    OnCancel();
}

LRESULT VrSendCmdDlg::OnMsgsendcmdend(WPARAM, LPARAM)
{
    // Pairs with the lock in OnDisplay, so code and data shown together belong to the same answer.
    std::lock_guard lock(m_resultMutex);
    SetControlText(kIdRspCode, m_strRspCode);
    SetControlText(kIdReceived, m_strReceived);
    return 0;
}

unsigned VrSendCmdDlg::_ThreadSendCmd(VrSendCmdDlg* dialog, HWND hwnd)
{
    if (!dialog)
        return 0;
    dialog->sendCmd();
    // Over before the notice: a Send pressed as soon as the answer shows starts the next one.
    platform::Thread::FinishWork();
    platform::PostMessage(hwnd, MsgSendCmdEnd, 0, 0);
    return 0;
}

int VrSendCmdDlg::sendCmd()
{
    const RawCommandRequest& request = m_request;
    // A command without data passes a null pointer and length 0. Otherwise the pointer refers to
    // the bytes inside m_request, which stay in place until the send is over.
    const BYTE* data = request.data.isEmpty() ? nullptr : reinterpret_cast<const BYTE*>(request.data.constData());
    const BYTE length = static_cast<BYTE>(request.data.size());

    XTimer timer;
    timer.Begin();
    // Only a missing answer is worth another send here: any answer, even an error, is what the
    // user asked to see.
    device::RetryRule rule;
    rule.maxSends = 0;
    rule.timer = &timer;
    rule.repeatWhen = [](BYTE result) { return result == 0xFE; };
    // The call returns only after the last repeat, so the rule may point to the local timer and
    // the lambda may capture locals by reference.
    const HartReply reply = device::TransactWithRetry(
        [&] { return HartTransact(request.command, request.address, data, length); }, rule);
    OnDisplay(reply);
    return 0;
}

void VrSendCmdDlg::OnDisplay(const HartReply& reply)
{
    // The texts are formatted before the lock is taken, which keeps the UI thread's wait short.
    // Left empty, they also clear the previous answer.
    QString rspCode;
    QString received;
    // Without an answer there is nothing of this request's to show.
    if (reply.Answered()) {
        const BYTE status[2] = {reply.responseCode, reply.deviceStatus};
        rspCode = FormatRawCommandBytes(status, 2);
        received = FormatRawCommandBytes(reply.data.data(), reply.dataCount);
    }
    std::lock_guard lock(m_resultMutex);
    m_strRspCode = rspCode;
    m_strReceived = received;
}

// Tries the multi-line edit first; any other control goes through the ordinary item text.
QString VrSendCmdDlg::ControlText(int id) const
{
    if (auto* edit = GetDlgItemAs<QPlainTextEdit>(id))
        return edit->toPlainText();
    return GetDlgItemText(id);
}

void VrSendCmdDlg::SetControlText(int id, const QString& text)
{
    if (auto* edit = GetDlgItemAs<QPlainTextEdit>(id))
        edit->setPlainText(text);
    else
        SetDlgItemText(id, text);
}

extern "C" VrSendCmdDlg* GetSendCmdDlg(QWidget* parent)
{
    auto* dialog = new VrSendCmdDlg(parent);
    // A dialog that could not be created is deleted here, so the caller receives either a usable
    // object or null.
    if (!dialog->Create(VrSendCmdDlg::IDD, parent)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}
