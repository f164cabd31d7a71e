#pragma once

// Off-screen drawing: a painter on an image of the target rectangle, copied to the target in one
// piece when the CMemDC goes, so a control that draws in many steps never flickers.

#include <QPainter>
#include <QPixmap>
#include <QRect>

class CMemDC {
public:
    // Drawing through this object uses the target's coordinates inside rect.
    CMemDC(QPainter& target, const QRect& rect);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    QPainter& GetDC() { return painter_; }
    QPainter* operator->() { return &painter_; }
    const QRect& GetRect() const { return rect_; }

private:
    QPainter& target_;
    QRect rect_;
    QPixmap buffer_;
    QPainter painter_;
};
