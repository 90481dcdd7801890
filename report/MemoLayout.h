#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPaintDevice;
class ReportMemo;

/// One line of a text field as it is drawn.
struct MemoLine {
    QString text;   ///< the characters of the line, without the spaces where it was broken
    QRectF box;     ///< the line's box in millimetres: left edge of the text, top, drawn width, height
    qreal baseline; ///< in millimetres from the sheet's top
    bool partial;   ///< the frame cuts the line at its bottom
};

/// The font a text field draws with on `device` (null: for laying out), sized in layout units
/// (hundredths of a millimetre), so that the painter's transform alone decides how big it comes out.
QFont MemoFont(const ReportMemo &memo, QPaintDevice *device = nullptr);

/// Lays a text field's text out in its frame: each of its lines, broken at word boundaries within the
/// width less the gaps when the field wraps, aligned left, right or centred, one below the other from
/// the top gap on, each as high as the font plus the line spacing. With clipping, lines that start
/// below the frame are left out and one that starts inside but does not end there is marked partial.
///   memo1 (125.1, 33.8, 15 x 4 mm, right, gap 0.5) with "1234,25"
///       #=> one line whose box ends at 139.6 mm
std::vector<MemoLine> LayOutMemo(const ReportMemo &memo);
