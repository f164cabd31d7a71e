/*
 * Keeps each item's image numbers, check state and caller data in its own data roles, apart from
 * what Qt displays. ShowCheck and ApplyImage derive the visible box and icon from those roles, so
 * later changes of settings or images are applied by walking the items with GetNextItem. A user's
 * click comes the other way, through itemChanged into OnItemChanged and StoreCheck. The code's own
 * writes raise the same signal, so they run with syncing_ set and OnItemChanged ignores them.
 */
#include "base/XHtmlTree.h"

#include "platform/DialogTemplate.h"

#include <QStyledItemDelegate>

namespace {

// Roles above Qt::UserRole are free for application data. kCheckRole holds the lasting check
// state; Qt::CheckStateRole is just its picture.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kDataRole = Qt::UserRole + 3;
constexpr int kCheckRole = Qt::UserRole + 4;

// Every row as high as the tree says.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    explicit FixedHeightDelegate(const CXHtmlTree* tree) : tree_(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(tree_->GetItemHeight());
        return size;
    }

private:
    const CXHtmlTree* tree_;
};

} // namespace

CXHtmlTree::CXHtmlTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    // The view does not take ownership of a delegate, so the next line makes the tree its parent.
    // The delegate then dies with the tree whose pointer it holds.
    setItemDelegate(new FixedHeightDelegate(this));
    itemDelegate()->setParent(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemChanged, this, &CXHtmlTree::OnItemChanged);
}

CXHtmlTree::~CXHtmlTree() = default;

BOOL CXHtmlTree::Create(DWORD style, const QRect& rect, QWidget* parent, UINT id)
{
    // setParent hides the widget and geometry is relative to the parent, so the parent comes first
    // and the visibility last.
    setParent(parent);
    setGeometry(rect);
    platform::SetControlId(this, int(id));
    setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

void CXHtmlTree::Initialize(int checkBoxes, int smartCheck, int fontSize)
{
    checkBoxes_ = checkBoxes != 0;
    smartCheck_ = smartCheck != 0;
    if (fontSize > 0) {
        QFont f = font();
        f.setPixelSize(fontSize);
        setFont(f);
    }
    // Items inserted earlier gain or lose their box now; their stored checks stay, even when smart
    // check was just turned on.
    for (HTREEITEM item = GetNextItem(nullptr); item; item = GetNextItem(item))
        ShowCheck(item);
}

HTREEITEM CXHtmlTree::InsertItem(const QString& text, int image, int selectedImage,
                                 HTREEITEM parent, HTREEITEM insertAfter)
{
    // TVI_ROOT is a made-up pointer value and must be recognised before anything dereferences it.
    QTreeWidgetItem* owner = parent == TVI_ROOT || !parent ? invisibleRootItem() : parent;
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    item->setData(0, kCheckRole, false);
    // The end is the default, also for a null insertAfter or one that is not a child of owner.
    // After the child at index 0 of three, the position is 1.
    int position = owner->childCount();
    if (insertAfter == TVI_FIRST)
        position = 0;
    else if (insertAfter != TVI_LAST && insertAfter && owner->indexOfChild(insertAfter) >= 0)
        position = owner->indexOfChild(insertAfter) + 1;
    syncing_ = true;
    owner->insertChild(position, item);
    ShowCheck(item);
    ApplyImage(item);
    syncing_ = false;
    return item;
}

BOOL CXHtmlTree::DeleteItem(HTREEITEM item)
{
    if (!item)
        return FALSE;
    // Qt takes the item out of the tree and deletes its whole branch with it, so handles to any of
    // these items are dead afterwards.
    delete item;
    return TRUE;
}

BOOL CXHtmlTree::DeleteAllItems()
{
    clear();
    return TRUE;
}

BOOL CXHtmlTree::Expand(HTREEITEM item, UINT code)
{
    if (!item)
        return FALSE;
    switch (code) {
    case TVE_EXPAND: item->setExpanded(true); return TRUE;
    case TVE_COLLAPSE: item->setExpanded(false); return TRUE;
    case TVE_TOGGLE: item->setExpanded(!item->isExpanded()); return TRUE;
    default: return FALSE;
    }
}

BOOL CXHtmlTree::SelectItem(HTREEITEM item)
{
    if (item)
        setCurrentItem(item);
    else
        setCurrentItem(nullptr);
    return TRUE;
}

HTREEITEM CXHtmlTree::GetSelectedItem() const
{
    return currentItem();
}

// With smart check on, this recurses down the branch: checking a parent with two childless
// children stores three states. Ancestors and siblings keep theirs. Callers set syncing_ first, or
// these writes would come back through OnItemChanged.
void CXHtmlTree::StoreCheck(QTreeWidgetItem* item, bool checked)
{
    item->setData(0, kCheckRole, checked);
    ShowCheck(item);
    if (smartCheck_) {
        for (int i = 0; i < item->childCount(); ++i)
            StoreCheck(item->child(i), checked);
    }
}

BOOL CXHtmlTree::SetCheck(HTREEITEM item, BOOL checked)
{
    if (!item)
        return FALSE;
    syncing_ = true;
    StoreCheck(item, checked != FALSE);
    syncing_ = false;
    return TRUE;
}

BOOL CXHtmlTree::GetCheck(HTREEITEM item) const
{
    return item && item->data(0, kCheckRole).toBool() ? TRUE : FALSE;
}

void CXHtmlTree::ShowCheck(QTreeWidgetItem* item)
{
    // Calls nest, as from StoreCheck, so the former value is put back at the end; a plain false
    // would drop the caller's guard in mid-branch.
    const bool wasSyncing = std::exchange(syncing_, true);
    if (checkBoxes_) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, item->data(0, kCheckRole).toBool() ? Qt::Checked : Qt::Unchecked);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        // An empty value removes the box, where Qt::Unchecked would still draw one. kCheckRole
        // survives for the next time boxes are on.
        item->setData(0, Qt::CheckStateRole, QVariant());
    }
    syncing_ = wasSyncing;
}

// With boxes off an item has no check state and reads as unchecked, so going on would wipe the
// stored check.
void CXHtmlTree::OnItemChanged(QTreeWidgetItem* item, int column)
{
    // The user ticked or cleared a box: the tree keeps that state as its own.
    if (syncing_ || column != 0 || !checkBoxes_)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    // itemChanged fires for text, icon and other data too; a difference from the stored state is
    // what marks a click on the box.
    if (checked == item->data(0, kCheckRole).toBool())
        return;
    syncing_ = true;
    StoreCheck(item, checked);
    syncing_ = false;
}

HTREEITEM CXHtmlTree::GetNextItem(HTREEITEM item) const
{
    if (!item)
        return topLevelItemCount() ? topLevelItem(0) : nullptr;
    if (item->childCount())
        return item->child(0);
    // A leaf is followed by its next sibling, or by that of the nearest ancestor that has one.
    // With B and C under A, and D after A: C climbs to A and gives D, and D gives null.
    for (QTreeWidgetItem* at = item; at; at = at->parent()) {
        QTreeWidgetItem* owner = at->parent() ? at->parent() : invisibleRootItem();
        const int next = owner->indexOfChild(at) + 1;
        if (next < owner->childCount())
            return owner->child(next);
    }
    return nullptr;
}

HTREEITEM CXHtmlTree::GetRootItem() const
{
    return topLevelItemCount() ? topLevelItem(0) : nullptr;
}

HTREEITEM CXHtmlTree::GetChildItem(HTREEITEM item) const
{
    QTreeWidgetItem* owner = item == TVI_ROOT || !item ? invisibleRootItem() : item;
    return owner->childCount() ? owner->child(0) : nullptr;
}

HTREEITEM CXHtmlTree::GetNextSiblingItem(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    QTreeWidgetItem* owner = item->parent() ? item->parent() : invisibleRootItem();
    const int next = owner->indexOfChild(item) + 1;
    return next < owner->childCount() ? owner->child(next) : nullptr;
}

HTREEITEM CXHtmlTree::GetParentItem(HTREEITEM item) const
{
    // Null for a top-level item as well, not TVI_ROOT; InsertItem and GetChildItem take null as
    // the root.
    return item ? item->parent() : nullptr;
}

BOOL CXHtmlTree::ItemHasChildren(HTREEITEM item) const
{
    return item && item->childCount() ? TRUE : FALSE;
}

HTREEITEM CXHtmlTree::HitTest(const QPoint& point) const
{
    return itemAt(point);
}

BOOL CXHtmlTree::SetItemText(HTREEITEM item, const QString& text)
{
    if (!item)
        return FALSE;
    syncing_ = true;
    item->setText(0, text);
    syncing_ = false;
    return TRUE;
}

QString CXHtmlTree::GetItemText(HTREEITEM item) const
{
    return item ? item->text(0) : QString();
}

BOOL CXHtmlTree::SetItemData(HTREEITEM item, std::uintptr_t data)
{
    if (!item)
        return FALSE;
    syncing_ = true;
    item->setData(0, kDataRole, QVariant::fromValue<quintptr>(data));
    syncing_ = false;
    return TRUE;
}

std::uintptr_t CXHtmlTree::GetItemData(HTREEITEM item) const
{
    return item ? item->data(0, kDataRole).value<quintptr>() : 0;
}

BOOL CXHtmlTree::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    if (!item)
        return FALSE;
    syncing_ = true;
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    ApplyImage(item);
    syncing_ = false;
    return TRUE;
}

void CXHtmlTree::SetImageList(const QList<QPixmap>& images, const QSize& size)
{
    images_ = images;
    setIconSize(size);
    syncing_ = true;
    for (HTREEITEM item = GetNextItem(nullptr); item; item = GetNextItem(item))
        ApplyImage(item);
    syncing_ = false;
}

void CXHtmlTree::ApplyImage(QTreeWidgetItem* item)
{
    // Numbers outside the list, such as the default -1, add no picture, yet stay in their roles
    // and may resolve once a longer list is set.
    const int image = item->data(0, kImageRole).toInt();
    const int selected = item->data(0, kSelectedImageRole).toInt();
    QIcon icon;
    if (image >= 0 && image < images_.size())
        icon.addPixmap(images_[image], QIcon::Normal);
    if (selected >= 0 && selected < images_.size())
        icon.addPixmap(images_[selected], QIcon::Selected);
    item->setIcon(0, icon);
}

COLORREF CXHtmlTree::SetTextColor(COLORREF colour)
{
    const COLORREF previous = GetTextColor();
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colorref::ToQColor(colour));
    setPalette(pal);
    viewport()->update();
    return previous;
}

COLORREF CXHtmlTree::GetTextColor() const
{
    return colorref::FromQColor(palette().color(QPalette::Text));
}

int CXHtmlTree::SetItemHeight(int height)
{
    const int previous = itemHeight_;
    // Zero or less restores the default: SetItemHeight(0) gives 40.
    itemHeight_ = height > 0 ? height : kDefaultItemHeight;
    // Rows cache their height; make the view ask the delegate again.
    scheduleDelayedItemsLayout();
    return previous;
}
