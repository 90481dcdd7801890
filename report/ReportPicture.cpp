/*
 * Keeps a decoded picture beside its encoded bytes and works out the rectangle it covers in its
 * frame.
 */
#include "report/ReportPicture.h"

#include <algorithm>

void ReportPicture::setImage(const QImage &image, const QByteArray &encoded, const QByteArray &format) {
    m_image = image;
    m_encoded = encoded;
    m_format = format;
}

QRectF ReportPicture::placedRect() const {
    return PlaceInFrame(m_image.size(), frame(), m_keepAspect, m_anchor);
}

QRectF ReportPicture::PlaceInFrame(QSizeF pictureSize, const QRectF &frame, bool keepAspect, PictureAnchor anchor) {
    // A null image has size 0 x 0, which the division below could not take.
    if (!keepAspect || pictureSize.width() <= 0 || pictureSize.height() <= 0) {
        return frame;
    }
    // The smaller ratio makes both sides fit: of 297 / 2124 = 0.1398 and 204 / 1556 = 0.1311 the
    // second wins.
    const qreal scale = std::min(frame.width() / pictureSize.width(), frame.height() / pictureSize.height());
    const QSizeF size(pictureSize.width() * scale, pictureSize.height() * scale);
    QRectF placed(frame.topLeft(), size);
    if (anchor == PictureAnchor::Centre) {
        placed.moveCenter(frame.center());
    }
    return placed;
}
