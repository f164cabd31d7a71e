#include "base/ExcelPasteDlg.h"

#include "base/Language.h"
#include "global/TypedNumber.h"
#include "platform/MessageTable.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTableWidget>

#include <cmath>
#include <regex>
#include <string>

namespace {

constexpr int kPointsFull = 6666;  // "Points must less than 16"
constexpr int kInputError = 6667;  // "Input Error"

// Key presses travel from the focused control up through its parents; the page wants each press
// once, wherever inside it the press lands.
class PageKeyWatcher : public QObject {
public:
    explicit PageKeyWatcher(CExcelPasteDlg* page) : page_(page) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Widgets first: the event of a call posted from a worker reaches this filter before its
        // receiver takes it over from the posting thread, so it is not read here.
        if (!watched->isWidgetType() || event->type() != QEvent::KeyPress || !page_)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != page_ && !page_->isAncestorOf(widget))
            return false;
        // The same event handed on to the parent of the control that ignored it.
        if (event == lastEvent_ && lastReceiver_ && widget == lastReceiver_->parentWidget()) {
            lastReceiver_ = widget;
            return false;
        }
        lastEvent_ = event;
        lastReceiver_ = widget;
        return page_->PreTranslateMessage(static_cast<QKeyEvent*>(event)) != FALSE;
    }

private:
    QPointer<CExcelPasteDlg> page_;
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

// A pasted cell is a point value only when the whole cell is one number (ReadTypedNumber); a
// header or a text cell must not become a point.
std::optional<float> CellNumber(const QString& text)
{
    return ReadTypedNumber<float>(text);
}

double CellValue(const QTableWidget& list, int row, int column)
{
    const QTableWidgetItem* item = list.item(row, column);
    return item ? CellNumber(item->text()).value_or(0.0f) : 0.0;
}

void InsertPoint(QTableWidget& list, int row, const QString& first, const QString& second)
{
    if (list.columnCount() < 3)
        list.setColumnCount(3);
    list.insertRow(row);
    list.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    list.setItem(row, 1, new QTableWidgetItem(first));
    list.setItem(row, 2, new QTableWidgetItem(second));
}

void Renumber(QTableWidget& list)
{
    for (int row = 0; row < list.rowCount(); ++row) {
        if (QTableWidgetItem* item = list.item(row, 0))
            item->setText(QString::number(row + 1));
        else
            list.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    }
}

} // namespace

CExcelPasteDlg::CExcelPasteDlg(UINT templateId, QWidget* parent, const char* module)
    : CTablePage(templateId, parent, module), keyWatcher_(std::make_unique<PageKeyWatcher>(this))
{
}

CExcelPasteDlg::~CExcelPasteDlg() = default;

bool CExcelPasteDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    static constexpr platform::MessageEntry<CExcelPasteDlg> table[] = {
        {MsgExcelPaste, &CExcelPasteDlg::OnMsgExcelPaste},
    };
    return platform::RunMessageTable(this, table, message, wParam, lParam, result)
        || CTablePage::OnMessage(message, wParam, lParam, result);
}

BOOL CExcelPasteDlg::PreTranslateMessage(QKeyEvent* keyDown)
{
    // One paste per press: holding the keys down must not paste the same rows again and again.
    if (keyDown && keyDown->key() == Qt::Key_V && !keyDown->isAutoRepeat()
        && keyDown->modifiers().testFlag(Qt::ControlModifier))
        PostMessage(MsgExcelPaste, 0, 0);
    return FALSE;
}

BOOL CExcelPasteDlg::GetClipboardContent(QString& text, UINT format)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data || (format != CfUnicodeText && format != CfText) || !data->hasText())
        return FALSE;
    text = data->text();
    return TRUE;
}

void CExcelPasteDlg::SplitString(const QString& text, const QString& separator, QStringList& out)
{
    if (text.isEmpty())
        return;
    const std::wstring subject = text.toStdWString();
    std::wregex pattern;
    try {
        pattern.assign(separator.toStdWString(), std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        out << text; // a separator that is no expression matches nowhere
        return;
    }
    for (std::wsregex_token_iterator it(subject.begin(), subject.end(), pattern, -1), end;
         it != end; ++it)
        out << QString::fromStdWString(it->str());
}

void CExcelPasteDlg::CopyDataToList(QTableWidget& list)
{
    QString text;
    if (!GetClipboardContent(text, CfUnicodeText))
        text.clear();
    // Spreadsheets end their rows with CR LF on some systems and with LF alone on others.
    QStringList rows;
    SplitString(text, QStringLiteral("\r\n|\n|\r"), rows);
    for (const QString& row : rows) {
        QStringList cells;
        SplitString(row, QStringLiteral("\t"), cells);
        InsertLinerData(cells.value(0), cells.value(1), list);
    }
}

void CExcelPasteDlg::ShowLinerMessage(int textId)
{
    platform::MessageBox(GetSafeHwnd(), GetResString(QStringLiteral("Liner"), textId, QString(), Module()));
}

bool CExcelPasteDlg::InsertLinerData(const QString& first, const QString& second,
                                     QTableWidget& list)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    const int rows = list.rowCount();
    if (rows >= kMaxPoints) {
        ShowLinerMessage(kPointsFull);
        return false;
    }
    const std::optional<float> firstValue = CellNumber(first);
    const std::optional<float> secondValue = CellNumber(second);
    if (!firstValue || !secondValue) {
        ShowLinerMessage(kInputError);
        return false;
    }
    if (rows == 0) {
        InsertPoint(list, 0, first, second);
        return false;
    }
    const double x = *firstValue;
    const double y = *secondValue;
    for (int i = 0; i < rows; ++i) {
        const double a = CellValue(list, i, 1);
        const double b = CellValue(list, i, 2);
        const double before1 = i == 0 ? 0.0 : CellValue(list, i - 1, 1);
        const double before2 = i == 0 ? 0.0 : CellValue(list, i - 1, 2);
        if (i == 0 && a >= x && b >= y) {
            InsertPoint(list, 0, first, second);
            break;
        }
        if (a >= x && b >= y && x >= before1 && y >= before2) {
            InsertPoint(list, i, first, second);
            break;
        }
        if (i == rows - 1) {
            if (a > x || b > y) {
                ShowLinerMessage(kInputError);
                break;
            }
            InsertPoint(list, rows, first, second);
            break;
        }
    }
    Renumber(list);
    return false;
}
