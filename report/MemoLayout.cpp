#include "report/MemoLayout.h"

#include "report/ReportMemo.h"
#include "report/ReportUnits.h"
#include "shell/fonts/DesignFonts.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

using ReportUnits::LayoutUnitsPerMm;

namespace {

// How much of an absolute letter spacing a device really adds per character. Qt scales it by the
// device's font engine (a PDF writer at 600 dpi adds six times the value, an image none), so the
// value is corrected until the spacing comes out in the painter's own units on every device.
qreal letterSpacingFactor(const QFont &font, QPaintDevice *device) {
    constexpr qreal probe = 100;
    const QString sample = QStringLiteral("xxxxxxxxxx");
    QFont plain = font;
    plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    QFont spaced = font;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, probe);
    const qreal added =
        device ? QFontMetricsF(spaced, device).horizontalAdvance(sample) -
                     QFontMetricsF(plain, device).horizontalAdvance(sample)
               : QFontMetricsF(spaced).horizontalAdvance(sample) - QFontMetricsF(plain).horizontalAdvance(sample);
    const qreal factor = added / sample.size() / probe;
    return factor > 0.01 ? factor : 1;
}

} // namespace

QFont MemoFont(const ReportMemo &memo, QPaintDevice *device, qreal pointSize) {
    const MemoStyle &style = memo.style();
    QFont font;
    // The template's first installed family, never one fontconfig would pick in its place.
    font.setFamilies({Fonts::family(style.fontFamilies)});
    const qreal points = pointSize > 0 ? pointSize : style.pointSize;
    font.setPixelSize(std::max(1, qRound(ReportUnits::mmFromPoints(points) * LayoutUnitsPerMm)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Outlines at their true shape: hinting for a 318-pixel font would distort the small print.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (style.charSpacingPx > 0) {
        const qreal spacing = ReportUnits::mmFromDesignerPixels(style.charSpacingPx) * LayoutUnitsPerMm;
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing / letterSpacingFactor(font, device));
    } else {
        // Any letter spacing turns the fonts' ligatures off, and the least Qt holds (1/64 of a layout
        // unit) changes no line: a ligature reaches a PDF as a character of its own (U+FB01 for "fi"),
        // and a search of the file for "müdafiəsi" would not find the word.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    }
    return font;
}

namespace {

// A hair of room for rounding in the layout units, a thousandth of a millimetre.
constexpr qreal kTolerance = 0.1;

// The field's text laid out at one size. `breakWords` lets a word wider than the line be broken
// anywhere; without it such a word overflows the line, which tells that the text does not fit.
MemoLayout layOutAt(const ReportMemo &memo, qreal pointSize, bool breakWords) {
    const MemoStyle &style = memo.style();
    const QFont font = MemoFont(memo, nullptr, pointSize);
    const QRectF frame = memo.frame();
    const qreal unitsPerMm = LayoutUnitsPerMm;
    const qreal available = std::max<qreal>(0, frame.width() - 2 * style.gapXMm) * unitsPerMm;
    const qreal lineGap = ReportUnits::mmFromDesignerPixels(style.lineSpacingPx) * unitsPerMm;
    const qreal bottom = frame.bottom() * unitsPerMm;

    QTextOption option;
    option.setWrapMode(!style.wrap  ? QTextOption::NoWrap
                       : breakWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                    : QTextOption::WordWrap);
    option.setAlignment(Qt::AlignLeft);

    MemoLayout laid;
    laid.pointSize = pointSize;
    qreal y = (frame.top() + style.gapYMm) * unitsPerMm;
    // A single line drawn smaller keeps the baseline it has at the field's own size, so that an amount
    // stays level with the caption and the amounts beside it.
    if (!style.wrap && memo.lines().size() == 1 && pointSize < style.pointSize) {
        y += QFontMetricsF(MemoFont(memo)).ascent() - QFontMetricsF(font).ascent();
    }
    for (const QString &paragraph : memo.lines()) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        std::vector<QTextLine> made;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(available);
            made.push_back(line);
        }
        layout.endLayout();
        for (const QTextLine &line : made) {
            if (y >= bottom) {
                laid.fits = false;
                if (style.clip) {
                    return laid;
                }
            }
            const qreal height = line.ascent() + line.descent();
            const qreal width = line.naturalTextWidth();
            laid.fits = laid.fits && width <= available + kTolerance && y + height <= bottom + kTolerance;
            qreal x = (frame.left() + style.gapXMm) * unitsPerMm;
            if (style.alignment == Qt::AlignRight) {
                x += available - width;
            } else if (style.alignment == Qt::AlignHCenter) {
                x += (available - width) / 2;
            }
            QString text = paragraph.mid(line.textStart(), line.textLength());
            while (!text.isEmpty() && text.back().isSpace()) {
                text.chop(1);
            }
            laid.lines.push_back(
                MemoLine{text, QRectF(x / unitsPerMm, y / unitsPerMm, width / unitsPerMm, height / unitsPerMm),
                         (y + line.ascent()) / unitsPerMm, style.clip && y + height > bottom});
            y += height + lineGap;
        }
    }
    return laid;
}

// The field laid out at its own size, or else at the largest size down to its floor at which it fits.
MemoLayout searchSize(const ReportMemo &memo) {
    const MemoStyle &style = memo.style();
    MemoLayout own = layOutAt(memo, style.pointSize, false);
    if (own.fits) {
        return own;
    }
    // What does not fit even at the floor is drawn there as well as it goes: broken where it must be
    // and clipped at the frame.
    const auto asWellAsItGoes = [&memo](qreal pointSize) {
        MemoLayout drawn = layOutAt(memo, pointSize, true);
        drawn.fits = false;
        return drawn;
    };
    const qreal floor = std::min(style.shrinkToPoints, style.pointSize);
    if (floor <= 0) {
        return asWellAsItGoes(style.pointSize);
    }
    MemoLayout smallest = layOutAt(memo, floor, false);
    if (!smallest.fits) {
        return asWellAsItGoes(floor);
    }
    // The largest fitting size, to a hundredth of a point: a text that fits at one size fits at every
    // smaller one, so halving the gap between a fitting and a failing size finds it in a few layouts.
    qreal fitting = floor;
    qreal failing = style.pointSize;
    while (failing - fitting > 0.01) {
        const qreal middle = (fitting + failing) / 2;
        MemoLayout tried = layOutAt(memo, middle, false);
        if (tried.fits) {
            fitting = middle;
            smallest = std::move(tried);
        } else {
            failing = middle;
        }
    }
    return smallest;
}

} // namespace

MemoLayout FitMemo(const ReportMemo &memo) {
    // The search lays the text out up to about twelve times; a field paints far more often than it
    // changes.
    if (const MemoLayout *kept = memo.keptLayout()) {
        return *kept;
    }
    MemoLayout laid = searchSize(memo);
    memo.keepLayout(laid);
    return laid;
}
