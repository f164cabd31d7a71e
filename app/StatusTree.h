#pragma once

// The More Status tree of the information pane, behind a small interface: the pane only adds
// byte and bit items and swaps bit images.

#include "base/XHtmlTree.h"

#include <QString>

class StatusTreeControl {
public:
    // Images of the tree's image list.
    enum Image { BitClear = 0, BitSet = 1, ByteImage = 2 };

    virtual ~StatusTreeControl() = default;
    virtual void DeleteAllItems() = 0;
    // A top-level byte item; returns its index.
    virtual int InsertByte(const QString& caption) = 0;
    // A bit item under byte item byteIndex; returns its index under that byte.
    virtual int InsertBit(int byteIndex, const QString& caption) = 0;
    virtual void SetBitImage(int byteIndex, int bitIndex, Image image) = 0;
    virtual Image GetBitImage(int byteIndex, int bitIndex) const = 0;
    virtual int GetByteCount() const = 0;
    virtual int GetBitCount(int byteIndex) const = 0;
    virtual QString GetByteText(int byteIndex) const = 0;
    virtual QString GetBitText(int byteIndex, int bitIndex) const = 0;
};

// The tree on base's tree control: lines at the root, no check boxes, 24 x 24 images.
class VrStatusTree : public CXHtmlTree, public StatusTreeControl {
public:
    explicit VrStatusTree(QWidget* parent = nullptr);

    void DeleteAllItems() override;
    int InsertByte(const QString& caption) override;
    int InsertBit(int byteIndex, const QString& caption) override;
    void SetBitImage(int byteIndex, int bitIndex, Image image) override;
    Image GetBitImage(int byteIndex, int bitIndex) const override;
    int GetByteCount() const override;
    int GetBitCount(int byteIndex) const override;
    QString GetByteText(int byteIndex) const override;
    QString GetBitText(int byteIndex, int bitIndex) const override;

private:
    HTREEITEM Byte(int byteIndex) const;
    HTREEITEM Bit(int byteIndex, int bitIndex) const;
};
