/*
 * Builds a two-level tree, bytes at the top and bits beneath, addressed by the indexes that
 * InsertByte and InsertBit return. Each item's image number is also kept as its item data, from
 * which the bit methods read the current state. A byte must be inserted before its bits, and
 * DeleteAllItems makes earlier indexes useless.
 */
#include "app/StatusTree.h"

#include "app/LampImages.h"

#include <QPalette>

VrStatusTree::VrStatusTree(QWidget* parent) : CXHtmlTree(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    Initialize(0, 0, 16);
    SetTextColor(colorref::FromQColor(palette().color(QPalette::WindowText)));
    // Image numbers as the pane uses them: bit clear, bit set, byte.
    SetImageList({LampImages::Pixmap(LampImages::Dark, 24), LampImages::Pixmap(LampImages::DeviceLit, 24),
                  LampImages::Pixmap(LampImages::Byte, 24)},
                 QSize(24, 24));
    SetItemHeight(26);
}

void VrStatusTree::DeleteAllItems()
{
    // The qualified name reaches the tree's own method; unqualified, this override would call
    // itself.
    CXHtmlTree::DeleteAllItems();
}

HTREEITEM VrStatusTree::Byte(int byteIndex) const
{
    // The -1 of a failed insert gives null here, so later calls that use it as an index do
    // nothing.
    return byteIndex >= 0 ? topLevelItem(byteIndex) : nullptr;
}

HTREEITEM VrStatusTree::Bit(int byteIndex, int bitIndex) const
{
    HTREEITEM byte = Byte(byteIndex);
    return byte && bitIndex >= 0 ? byte->child(bitIndex) : nullptr;
}

int VrStatusTree::InsertByte(const QString& caption)
{
    HTREEITEM item = InsertItem(caption, ByteImage, ByteImage);
    if (!item)
        return -1;
    SetItemData(item, ByteImage);
    return indexOfTopLevelItem(item);
}

int VrStatusTree::InsertBit(int byteIndex, const QString& caption)
{
    HTREEITEM byte = Byte(byteIndex);
    if (!byte)
        return -1;
    HTREEITEM item = InsertItem(caption, BitClear, BitClear, byte);
    if (!item)
        return -1;
    SetItemData(item, BitClear);
    return byte->indexOfChild(item);
}

void VrStatusTree::SetBitImage(int byteIndex, int bitIndex, Image image)
{
    HTREEITEM item = Bit(byteIndex, bitIndex);
    // Item data mirrors the shown image, so the two must change together; a bit already at BitSet
    // returns here without another update.
    if (!item || GetItemData(item) == static_cast<std::uintptr_t>(image))
        return;
    SetItemImage(item, image, image);
    SetItemData(item, image);
}

StatusTreeControl::Image VrStatusTree::GetBitImage(int byteIndex, int bitIndex) const
{
    HTREEITEM item = Bit(byteIndex, bitIndex);
    // A missing bit reads as BitClear, the same as a clear one.
    return item ? static_cast<Image>(GetItemData(item)) : BitClear;
}

int VrStatusTree::GetByteCount() const
{
    return topLevelItemCount();
}

int VrStatusTree::GetBitCount(int byteIndex) const
{
    HTREEITEM byte = Byte(byteIndex);
    // 0 means either no such byte or a byte without bits.
    return byte ? byte->childCount() : 0;
}

QString VrStatusTree::GetByteText(int byteIndex) const
{
    HTREEITEM byte = Byte(byteIndex);
    return byte ? GetItemText(byte) : QString();
}

QString VrStatusTree::GetBitText(int byteIndex, int bitIndex) const
{
    HTREEITEM item = Bit(byteIndex, bitIndex);
    return item ? GetItemText(item) : QString();
}
