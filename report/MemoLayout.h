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

/// A text field's text as it is drawn: its lines, the size they are drawn at, and whether all of it
/// fits the frame at that size.
struct MemoLayout {
    std::vector<MemoLine> lines;
    qreal pointSize = 0;
    /// Every line lies within the width less the gaps and within the height, and no word had to be
    /// broken: the field shows its whole text, as it stands.
    bool fits = true;
};

/// The font a text field draws with on `device` (null: for laying out) at `pointSize` (0: the field's
/// own size), sized in layout units (hundredths of a millimetre), so that the painter's transform
/// alone decides how big it comes out.
QFont MemoFont(const ReportMemo &memo, QPaintDevice *device = nullptr, qreal pointSize = 0);

/// Lays a text field's text out in its frame: each of its lines, broken at word boundaries within the
/// width less the gaps when the field wraps, aligned left, right or centred, one below the other from
/// the top gap on, each as high as the font plus the line spacing. With clipping, lines that start
/// below the frame are left out and one that starts inside but does not end there is marked partial.
/// A field that may shrink (`shrinkToPoints` above zero) and does not fit at its own size is laid out
/// at the largest size down to that floor at which it fits, or at the floor when it fits at none; a
/// word wider than the line is then broken where it must be. A field of one line that does not wrap
/// keeps, drawn smaller, the baseline it has at its own size. The field keeps the result until its
/// text, frame or style changes, so an unchanged field is laid out once however often it is painted.
///   memo1 (125.1, 33.8, 15 x 4 mm, right, gap 0.3, 9 pt) with "1234,25"
///       #=> 9 pt, fits, one line whose box ends at 139.8 mm
///   the same with "1234567,89" and shrink-to 6 #=> about 7.7 pt, fits, one line ending at 139.8 mm
MemoLayout FitMemo(const ReportMemo &memo);
