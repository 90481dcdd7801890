#pragma once

#include "report/ReportObject.h"

#include <QByteArray>
#include <QImage>

/// Where a picture that keeps its proportions sits inside a frame it does not fill.
enum class PictureAnchor { TopLeft, Centre };

/// A named picture, read from a file next to the template when the template is loaded.
class ReportPicture : public ReportObject {
public:
    ReportPicture() : ReportObject(Kind::Picture) {}

    /// The file name as the template writes it.
    const QString &file() const { return m_file; }
    void setFile(const QString &file) { m_file = file; }

    /// The decoded picture, and the file's own bytes and format ("jpeg", "png", ...) for exports that
    /// embed it unchanged.
    const QImage &image() const { return m_image; }
    const QByteArray &encoded() const { return m_encoded; }
    const QByteArray &format() const { return m_format; }
    void setImage(const QImage &image, const QByteArray &encoded, const QByteArray &format);

    bool keepAspect() const { return m_keepAspect; }
    void setKeepAspect(bool keep) { m_keepAspect = keep; }
    PictureAnchor anchor() const { return m_anchor; }
    void setAnchor(PictureAnchor anchor) { m_anchor = anchor; }

    /// The part of the frame the picture covers, in millimetres: the whole frame when it is
    /// stretched, else the picture scaled with its proportions to fit, placed by the anchor.
    ///   2124 x 1556 px in a frame at (8, 3.5) of 297 x 204 mm, top left #=> (8, 3.5) 278.47 x 204
    QRectF placedRect() const;

    /// The same rule for any picture size.
    static QRectF PlaceInFrame(QSizeF pictureSize, const QRectF &frame, bool keepAspect, PictureAnchor anchor);

private:
    QString m_file;
    QImage m_image;
    QByteArray m_encoded;
    QByteArray m_format;
    bool m_keepAspect = true;
    PictureAnchor m_anchor = PictureAnchor::TopLeft;
};
