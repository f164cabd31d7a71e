/*
 * Draws into an off-screen pixmap and copies it to the target painter on destruction, so that
 * painter must still be active then.
 */
#include "base/MemDC.h"

#include <QPaintDevice>

namespace {

QPixmap MakeBuffer(QPainter& target, const QRect& rect)
{
    const qreal ratio = target.device() ? target.device()->devicePixelRatioF() : 1.0;
    // An empty rectangle still gets one pixel, so that painter_ has a valid device.
    QPixmap buffer(rect.size().isEmpty() ? QSize(1, 1) : rect.size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(Qt::transparent);
    return buffer;
}

} // namespace

CMemDC::CMemDC(QPainter& target, const QRect& rect)
    : target_(target), rect_(rect), buffer_(MakeBuffer(target, rect)), painter_(&buffer_)
{
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.translate(-rect.topLeft());
}

CMemDC::~CMemDC()
{
    // The painter must let go of buffer_ before it is drawn.
    painter_.end();
    if (!rect_.isEmpty())
        target_.drawPixmap(rect_.topLeft(), buffer_);
}
