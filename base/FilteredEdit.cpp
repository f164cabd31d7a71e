#include "base/FilteredEdit.h"

#include "platform/DialogTemplate.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <optional>
#include <vector>

namespace {

constexpr UINT kBackspace = 0x08;
constexpr UINT kDelete = 0x7F;

// The character codes a key press types, as the edit control would receive them one by one;
// nullopt for keys that type no character (navigation, Delete, function keys), which the control
// handles itself. Tab, Enter and Escape belong to the dialog and never type into the box.
std::optional<std::vector<UINT>> TypedCodes(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return std::nullopt;
    case Qt::Key_Backspace:
        return std::vector<UINT>{ctrl ? kDelete : kBackspace};
    default:
        break;
    }
    if (ctrl) {
        // Ctrl+letter types the control codes 1 to 26 (Ctrl+C is 3, Ctrl+V 22).
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return std::vector<UINT>{static_cast<UINT>(key - Qt::Key_A + 1)};
        if (event.text().isEmpty())
            return std::nullopt;
        return std::vector<UINT>{}; // any other Ctrl combination types nothing
    }
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    std::vector<UINT> codes;
    for (QChar c : text)
        codes.push_back(c.unicode());
    return codes;
}

} // namespace

CFilteredEdit::CFilteredEdit() = default;

CFilteredEdit::~CFilteredEdit()
{
    if (control_)
        control_->removeEventFilter(this);
}

BOOL CFilteredEdit::SubclassDlgItem(int id, QWidget* parent)
{
    return parent ? SubclassWindow(qobject_cast<QLineEdit*>(platform::FindControl(parent, id)))
                  : FALSE;
}

BOOL CFilteredEdit::SubclassWindow(QLineEdit* edit)
{
    if (!edit || control_)
        return FALSE;
    control_ = edit;
    // A dropped text would bypass the filter; the platform's edit control takes no drops either.
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
    return TRUE;
}

void CFilteredEdit::OnChar(UINT nChar, UINT, UINT)
{
    QLineEdit* edit = GetEdit();
    if (!edit || edit->isReadOnly() || !IsAcceptedChar(nChar))
        return;
    if (nChar == kBackspace)
        edit->backspace();
    else
        edit->insert(QString(QChar(static_cast<char16_t>(nChar))));
}

LRESULT CFilteredEdit::OnPaste(WPARAM, LPARAM)
{
    if (const QClipboard* clipboard = QGuiApplication::clipboard())
        InsertFiltered(clipboard->text(QClipboard::Clipboard));
    return 0;
}

void CFilteredEdit::InsertFiltered(const QString& text)
{
    QLineEdit* edit = GetEdit();
    if (!edit || edit->isReadOnly())
        return;
    // Control codes never go into the text, backspace included: it edits, it is not content.
    QString kept;
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && IsAcceptedChar(c.unicode()))
            kept += c;
    }
    // Nothing left to insert: the selection stays, as with an empty clipboard.
    if (!kept.isEmpty())
        edit->insert(kept);
}

bool CFilteredEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_.data())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return OnKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: {
        const auto* im = static_cast<QInputMethodEvent*>(event);
        if (im->commitString().isEmpty())
            return false;
        for (QChar c : im->commitString())
            OnChar(c.unicode(), 1, 0);
        return true;
    }
    case QEvent::ContextMenu:
        ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease: {
        // The middle-button paste of the X11 selection goes through the filter as well.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard || !clipboard->supportsSelection())
            return false;
        InsertFiltered(clipboard->text(QClipboard::Selection));
        return true;
    }
    default:
        return false;
    }
}

bool CFilteredEdit::OnKeyPress(QKeyEvent* event)
{
    const std::optional<std::vector<UINT>> codes = TypedCodes(*event);
    if (codes) {
        for (UINT code : *codes)
            OnChar(code, 1, 0);
        return true;
    }
    // Shift+Insert and the keyboard's paste key ask for a paste without typing a character.
    if (event->matches(QKeySequence::Paste)) {
        OnPaste(0, 0);
        return true;
    }
    return false;
}

void CFilteredEdit::ShowContextMenu(const QPoint& globalPos)
{
    QLineEdit* edit = GetEdit();
    if (!edit)
        return;
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
            continue;
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, this, [this] { OnPaste(0, 0); });
    }
    menu->exec(globalPos);
}
