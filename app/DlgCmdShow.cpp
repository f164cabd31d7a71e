/*
 * Shows monitor lines in a two-column table with commands to clear, copy, select and pause. The
 * dialog template creates the controls, OnInitDialog sets up the table, and Localize then puts the
 * texts from the string table on them. AddLine is the way in for new rows, and the pause flag
 * decides there whether a line is kept. Closing only hides the window and tells the main window,
 * which does the rest.
 */
#include "app/DlgCmdShow.h"

#include "app/AppMessages.h"
#include "app/AppStrings.h"
#include "app/CmdShowLine.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageTable.h"
#include "platform/ResourceStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

namespace Text {
constexpr int TypeColumn = 232;
constexpr int DataColumn = 233;
constexpr int Clear = 234;
constexpr int Title = 235;
constexpr int Copy = 238;
constexpr int SelectAll = 239;
constexpr int StartWhilePaused = 240;
constexpr int StopWhileRunning = 241;
constexpr int TopMost = 242;
} // namespace Text

void RegisterCmdShowStrings()
{
    // Both the constructor and CmdShowText come through here; the flag makes sure that the table
    // is registered a single time.
    static std::once_flag once;
    std::call_once(once, [] {
        platform::RegisterStringTable(TALVIK_THIS_MODULE, {
            {Text::TypeColumn, u"Type"},
            {Text::DataColumn, u"Data"},
            {Text::Clear, u"Clear"},
            {Text::Title, u"Command Show"},
            {Text::Copy, u"Copy"},
            {Text::SelectAll, u"Select All"},
            {Text::StartWhilePaused, u"Start"},
            {Text::StopWhileRunning, u"Stop"},
            {Text::TopMost, u"top most"},
        });
    });
}

QString CmdShowText(int id)
{
    // Registering first lets a text be looked up regardless of whether a dialog has been
    // constructed yet.
    RegisterCmdShowStrings();
    return MainText(id);
}

enum RowKind { kPlainRow = 0, kOddExchangeRow = 1, kBurstRow = 2 };
// Each cell carries its row kind under this role, beside the colour that follows from it.
constexpr int kRowKindRole = Qt::UserRole + 1;

// The ids set here are what GetDlgItemAs, SetDlgItemText and the command table use to find the
// controls. The English captions stand only until Localize replaces them.
void SetUpCmdShowDialog(QWidget* dialog)
{
    auto* layout = new QVBoxLayout(dialog);
    auto* list = new QTableWidget(0, 2, dialog);
    platform::SetControlId(list, CDlgCmdShow::kIdList);
    layout->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    auto add = [&](QAbstractButton* b, int id) {
        platform::SetControlId(b, id);
        buttons->addWidget(b);
    };
    add(new QPushButton(QStringLiteral("Clear"), dialog), CDlgCmdShow::kIdClear);
    add(new QPushButton(QStringLiteral("Copy"), dialog), CDlgCmdShow::kIdCopy);
    add(new QCheckBox(QStringLiteral("Select All"), dialog), CDlgCmdShow::kIdSelectAll);
    add(new QPushButton(QStringLiteral("Start"), dialog), CDlgCmdShow::kIdStartStop);
    add(new QCheckBox(QStringLiteral("top most"), dialog), CDlgCmdShow::kIdTopMost);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    dialog->resize(900, 500);
}

// Registered during static initialisation, so that CreateModeless can find the template by its
// IDD.
const platform::DialogTemplateRegistrar kCmdShowTemplate({CDlgCmdShow::IDD, "IDD_CMD_SHOW", &SetUpCmdShowDialog});

} // namespace

CDlgCmdShow::CDlgCmdShow(QWidget* parent) : Dialog(IDD, parent)
{
    RegisterCmdShowStrings();
}

// Returns FALSE when the template is not registered or the creation fails; the window flags are
// touched only after success.
BOOL CDlgCmdShow::CreateModeless()
{
    const platform::DialogTemplate* tpl = platform::FindDialogTemplate(IDD);
    if (!tpl || !Create(*tpl, nullptr))
        return FALSE;
    setWindowFlags(Qt::Window);
    return TRUE;
}

// Measures the widest header a row can have in the list's own font, so that neither stamps nor tag
// are cut off. With a text of 300 pixels and a style margin of 2, margin is 3 and the result 300 +
// 6 + 2 = 308, unless kTypeColumnWidth is larger.
int CDlgCmdShow::TypeColumnWidth(const QWidget* list)
{
    const QFontMetrics metrics(list->font());
    // Laid out like a real header: each stamp ends in a blank and FormatCmdShowLine adds another
    // between the two.
    const QString stamps = QStringLiteral("00:00:00:000  00:00:00:000 ");
    int widest = 0;
    for (const char16_t* tag : {CmdShowTag::Send, CmdShowTag::Recv, CmdShowTag::Back})
        widest = std::max(widest, metrics.horizontalAdvance(stamps + QString::fromUtf16(tag)));
    // A cell keeps a focus-frame margin and a pixel on either side of its text.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return std::max(kTypeColumnWidth, widest + 2 * margin + 2);
}

BOOL CDlgCmdShow::OnInitDialog()
{
    Dialog::OnInitDialog();
    m_listCmd = GetDlgItemAs<QTableWidget>(kIdList);
    m_listCmd->verticalHeader()->hide();
    m_listCmd->setColumnWidth(0, TypeColumnWidth(m_listCmd));
    m_listCmd->setColumnWidth(1, kDataColumnWidth);
    m_listCmd->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listCmd->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listCmd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listCmd->setShowGrid(true);
    m_listCmd->setWordWrap(false);
    // The filter sees keys before the table does, which the Ctrl+Delete shortcut in eventFilter
    // relies on.
    m_listCmd->installEventFilter(this);
    Localize();
    return TRUE;
}

void CDlgCmdShow::Localize()
{
    setWindowTitle(CmdShowText(Text::Title));
    // The list pointer is set in OnInitDialog; a call before that skips the column headings.
    if (m_listCmd)
        m_listCmd->setHorizontalHeaderLabels({CmdShowText(Text::TypeColumn), CmdShowText(Text::DataColumn)});
    SetDlgItemText(kIdClear, CmdShowText(Text::Clear));
    SetDlgItemText(kIdCopy, CmdShowText(Text::Copy));
    SetDlgItemText(kIdSelectAll, CmdShowText(Text::SelectAll));
    SetDlgItemText(kIdTopMost, CmdShowText(Text::TopMost));
    UpdateStartStopText();
}

// The button names the action a click would take, not the present state, so it has to be refreshed
// whenever m_bPaused changes.
void CDlgCmdShow::UpdateStartStopText()
{
    SetDlgItemText(kIdStartStop, CmdShowText(m_bPaused ? Text::StartWhilePaused : Text::StopWhileRunning));
}

// Lines that arrive during a pause are discarded, not held back, so resuming leaves a gap in the
// table.
void CDlgCmdShow::AddLine(const QString& header, const QString& bytes)
{
    if (m_bPaused || !m_listCmd)
        return;
    const int row = m_listCmd->rowCount();
    m_listCmd->insertRow(row);
    auto* type = new QTableWidgetItem(header);
    auto* data = new QTableWidgetItem(bytes);
    RowKind kind = kPlainRow;
    // Matches the burst tag, "BACK". Burst rows leave the exchange counter alone, so they do not
    // disturb the alternation of the rows around them.
    if (header.contains(QStringLiteral("ACK"))) {
        kind = kBurstRow;
    } else {
        // A sent frame opens a new exchange and the answers after it share its number. From 0, the
        // first Send and its Recv count as 1 and are coloured; the next pair counts as 2 and stays
        // plain.
        if (header.contains(QStringLiteral("Send")))
            ++m_nExchange;
        if (m_nExchange % 2 == 1)
            kind = kOddExchangeRow;
    }
    for (QTableWidgetItem* item : {type, data}) {
        item->setData(kRowKindRole, kind);
        if (kind == kBurstRow)
            item->setForeground(kBurstColour);
        else if (kind == kOddExchangeRow)
            item->setForeground(kOddExchangeColour);
    }
    m_listCmd->setItem(row, 0, type);
    m_listCmd->setItem(row, 1, data);
    m_listCmd->scrollToItem(type);
    if (m_nExchange > kExchangeWrap)
        m_nExchange = 0;
}

// Removes the selected rows, or empties the whole table when nothing is selected.
void CDlgCmdShow::OnClear()
{
    QList<int> rows;
    for (const QModelIndex& index : m_listCmd->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty()) {
        m_listCmd->setRowCount(0);
        return;
    }
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        m_listCmd->removeRow(row);
}

void CDlgCmdShow::OnCopy()
{
    QList<int> rows;
    for (const QModelIndex& index : m_listCmd->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model need not list rows from top to bottom; sorting puts the copied text in
    // table order.
    std::sort(rows.begin(), rows.end());
    QString text;
    for (int row : rows) {
        const QTableWidgetItem* type = m_listCmd->item(row, 0);
        const QTableWidgetItem* data = m_listCmd->item(row, 1);
        text += (type ? type->text() : QString()) + QStringLiteral("        ") + (data ? data->text() : QString())
              + QStringLiteral("\r\n");
    }
    // Without a selection the clipboard keeps what it holds.
    if (text.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void CDlgCmdShow::OnSelectAll()
{
    const auto* box = GetDlgItemAs<QCheckBox>(kIdSelectAll);
    if (box && box->isChecked()) {
        m_listCmd->selectAll();
        // Clicking the box took the focus; giving it back to the list lets Ctrl+Delete reach the
        // event filter.
        m_listCmd->setFocus(Qt::OtherFocusReason);
    } else {
        m_listCmd->clearSelection();
    }
}

// Only the flag changes. The rows already shown stay, and AddLine reads the flag for the next
// line.
void CDlgCmdShow::OnStartStop()
{
    m_bPaused = !m_bPaused;
    UpdateStartStopText();
}

void CDlgCmdShow::OnTopMost()
{
    const auto* box = GetDlgItemAs<QCheckBox>(kIdTopMost);
    // Read before the flag changes, because afterwards the window would count as hidden in any
    // case. A window that was not shown stays that way.
    const bool wasVisible = isVisible();
    // Changing the flags hides a shown window: show it again where it was.
    setWindowFlag(Qt::WindowStaysOnTopHint, box && box->isChecked());
    if (wasVisible)
        show();
}

bool CDlgCmdShow::OnCommandTable(UINT id, int code)
{
    static constexpr platform::CommandEntry<CDlgCmdShow> table[] = {
        {kIdClear, BN_CLICKED, &CDlgCmdShow::OnClear},
        {kIdCopy, BN_CLICKED, &CDlgCmdShow::OnCopy},
        {kIdSelectAll, BN_CLICKED, &CDlgCmdShow::OnSelectAll},
        {kIdStartStop, BN_CLICKED, &CDlgCmdShow::OnStartStop},
        {kIdTopMost, BN_CLICKED, &CDlgCmdShow::OnTopMost},
    };
    // The base class gets a command only if no entry here took it.
    return platform::RunCommandTable(this, table, id, code) || Dialog::OnCommandTable(id, code);
}

bool CDlgCmdShow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<CDlgCmdShow> table[] = {
        {MsgCmdShowCopy, &CDlgCmdShow::OnCopyMessage},
    };
    // Messages other than the copy request go on to the base class.
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || Dialog::OnMessage(message, wParam, lParam, result);
}

LRESULT CDlgCmdShow::OnCopyMessage(WPARAM, LPARAM)
{
    OnCopy();
    return 0;
}

// Ctrl+Delete in the list copies the selected rows. The request is posted, so the copying runs
// after the key event is finished, and returning true keeps the key from the table itself.
bool CDlgCmdShow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listCmd && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            PostMessage(MsgCmdShowCopy, 0, 0);
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

void CDlgCmdShow::OnOK()
{
    // Enter in the list must not end a window that has no OK button.
}

// Hiding gives an immediate response, while the window object stays alive until the main window
// has dealt with the posted message.
void CDlgCmdShow::OnCancel()
{
    // The main frame ends the monitor thread and with it this window.
    platform::PostMessage(platform::GetMainWindow(), AppMsg::MsgCmdShowClosed, 0, 0);
    hide();
}
