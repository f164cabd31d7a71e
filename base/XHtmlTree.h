#pragma once

// A tree control with optional check boxes, in the shape of a standard tree control: items are
// handles, inserted under a parent after a sibling, with text, two images, item data and a check
// state the tree keeps for every item whether or not its branch is open. Item texts are drawn as
// plain text. The tree's own events are the widget's signals (itemClicked for a click,
// currentItemChanged for a selection change, customContextMenuRequested for a right click).

#include "base/ColorRef.h"
#include "platform/WinConst.h"

#include <QIcon>
#include <QList>
#include <QTreeWidget>

using HTREEITEM = QTreeWidgetItem*;

// Places of InsertItem, as a standard tree control names them.
inline HTREEITEM TreePlace(std::intptr_t code) { return reinterpret_cast<HTREEITEM>(code); }
inline const HTREEITEM TVI_ROOT = TreePlace(-0x10000);
inline const HTREEITEM TVI_FIRST = TreePlace(-0x0FFFF);
inline const HTREEITEM TVI_LAST = TreePlace(-0x0FFFE);

// Expand codes.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

// Styles for Create.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;

class CXHtmlTree : public QTreeWidget {
public:
    static constexpr int kDefaultItemHeight = 40;

    explicit CXHtmlTree(QWidget* parent = nullptr);
    ~CXHtmlTree() override;

    // Places the tree in parent at rect with the control id; shown when style has WS_VISIBLE.
    BOOL Create(DWORD style, const QRect& rect, QWidget* parent, UINT id);
    // Check boxes on or off; with smart check a check given to an item goes to its whole branch;
    // the item font's height in pixels (0 keeps the font).
    void Initialize(int checkBoxes, int smartCheck, int fontSize);

    HTREEITEM InsertItem(const QString& text, int image = -1, int selectedImage = -1,
                         HTREEITEM parent = TVI_ROOT, HTREEITEM insertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();

    BOOL Expand(HTREEITEM item, UINT code);
    BOOL SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;

    BOOL SetCheck(HTREEITEM item, BOOL checked = TRUE);
    // 1 when checked.
    BOOL GetCheck(HTREEITEM item) const;

    // The item after item in display order, depth first over open and closed branches alike;
    // null after the last. A null item gives the first item.
    HTREEITEM GetNextItem(HTREEITEM item) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    BOOL ItemHasChildren(HTREEITEM item) const;
    HTREEITEM HitTest(const QPoint& point) const;

    BOOL SetItemText(HTREEITEM item, const QString& text);
    QString GetItemText(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, std::uintptr_t data);
    std::uintptr_t GetItemData(HTREEITEM item) const;
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
    // The images that item image numbers index.
    void SetImageList(const QList<QPixmap>& images, const QSize& size);

    // Returns the previous colour.
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    // Returns the previous height.
    int SetItemHeight(int height);
    int GetItemHeight() const { return itemHeight_; }

private:
    void ShowCheck(QTreeWidgetItem* item);
    void ApplyImage(QTreeWidgetItem* item);
    void StoreCheck(QTreeWidgetItem* item, bool checked);
    void OnItemChanged(QTreeWidgetItem* item, int column);

    bool checkBoxes_ = false;
    bool smartCheck_ = false;
    bool syncing_ = false;
    int itemHeight_ = kDefaultItemHeight;
    QList<QPixmap> images_;
};
