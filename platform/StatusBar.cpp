/*
 * Keeps a list of id and label pairs in step with the labels laid out in the Qt bar. SetIndicators
 * rebuilds both together, so a pane's index is its position in the id array. The other methods
 * work through that index and check it against the list first, so before SetIndicators has run
 * they find no pane.
 */
#include "platform/StatusBar.h"

#include <QLabel>

namespace platform {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), Window(this)
{
    CreateHandle();
}

StatusBar::~StatusBar()
{
    // Done here so that it runs while the object is still a StatusBar; the call in ~Window then
    // finds no handle and returns.
    DestroyWindow();
}

BOOL StatusBar::SetIndicators(const UINT* ids, int count)
{
    for (Pane& p : panes_) {
        // removeWidget only hides the label and takes it out of the bar, so it must be deleted
        // separately.
        removeWidget(p.label);
        delete p.label;
    }
    panes_.clear();
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        if (i == 0)
            addWidget(label, 1);
        else
            addPermanentWidget(label);
        panes_.push_back({ids[i], label});
    }
    return TRUE;
}

int StatusBar::CommandToIndex(UINT id) const
{
    // With duplicate ids the leftmost pane wins.
    for (std::size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT StatusBar::GetItemID(int index) const
{
    return index >= 0 && index < static_cast<int>(panes_.size()) ? panes_[index].id : 0;
}

QRect StatusBar::GetItemRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(panes_.size()))
        return QRect();
    const QLabel* label = panes_[index].label;
    // isHidden tells whether this label itself was hidden; isVisible would also be false while the
    // whole bar is not on screen.
    return label->isHidden() ? QRect() : label->geometry();
}

void StatusBar::SetPaneWidth(int index, int cx)
{
    if (index < 0 || index >= static_cast<int>(panes_.size()))
        return;
    QLabel* label = panes_[index].label;
    label->setFixedWidth(cx);
    label->setVisible(cx > 0);
}

BOOL StatusBar::SetPaneText(int index, const QString& text, BOOL update)
{
    if (index < 0 || index >= static_cast<int>(panes_.size()))
        return FALSE;
    panes_[index].label->setText(text);
    if (update)
        panes_[index].label->update();
    return TRUE;
}

QWidget* StatusBar::GetPaneWidget(int index) const
{
    return index >= 0 && index < static_cast<int>(panes_.size()) ? panes_[index].label : nullptr;
}

QString StatusBar::GetPaneText(int index) const
{
    return index >= 0 && index < static_cast<int>(panes_.size()) ? panes_[index].label->text()
                                                                   : QString();
}

} // namespace platform
