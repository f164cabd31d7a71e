#pragma once

// A status bar with panes named by command ids, as the main frame's status bar has them. Each pane
// is a label; the first (the message pane) takes the room the others leave, at the left, and the
// others keep the widths given them, at the right. A pane of width 0 takes no room (its rectangle
// is empty).

#include "platform/Window.h"

#include <QStatusBar>

#include <vector>

class QLabel;

namespace platform {

class StatusBar : public QStatusBar, public Window {
public:
    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    // Replaces the panes by one pane per id, in order.
    BOOL SetIndicators(const UINT* ids, int count);
    // Index of the pane with that id, or -1.
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    // The pane's rectangle in the bar's coordinates; empty for a pane of no size or a bad index.
    QRect GetItemRect(int index) const;
    void SetPaneWidth(int index, int cx);
    BOOL SetPaneText(int index, const QString& text, BOOL update = TRUE);
    QString GetPaneText(int index) const;
    // The widget of a pane (to follow its place as the bar lays out), or null for a bad index.
    QWidget* GetPaneWidget(int index) const;

private:
    struct Pane {
        UINT id;
        QLabel* label;
    };
    std::vector<Pane> panes_;
};

} // namespace platform
