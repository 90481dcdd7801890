/*
 * Turns a report into one self-contained HTML page, with the styles inline and the pictures
 * embedded as data URLs. Each object becomes an absolutely positioned element inside a sheet of
 * the page's size, measured in millimetres. Pictures are written first and memos after them, so
 * texts are painted over pictures. The helpers build the CSS values, and the main function joins
 * them into markup and escapes the title and the memo texts.
 */
#include "report/HtmlExport.h"

#include "report/MemoLayout.h"
#include "report/ReportDocument.h"
#include "report/ReportUnits.h"
#include "shell/core/ApplicationTitle.h"

#include <QBuffer>
#include <QLocale>

namespace {

// CSS needs a decimal point whatever the user's locale, so the C locale is used: 12.5 gives
// "12.50mm".
QString mm(qreal value) {
    return QLocale::c().toString(value, 'f', 2) + QLatin1String("mm");
}

QString boxStyle(const QRectF &frame) {
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(mm(frame.left()), mm(frame.top()), mm(frame.width()), mm(frame.height()));
}

// Quotes and semicolons are removed from a name, as they would end the quoted string or the
// declaration. The generic family comes last as the fallback.
QString fontFamilies(const QStringList &families) {
    QStringList quoted;
    for (QString family : families) {
        family.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(';'));
        quoted.append(QLatin1Char('\'') + family + QLatin1Char('\''));
    }
    quoted.append(QStringLiteral("sans-serif"));
    return quoted.join(QLatin1Char(','));
}

QByteArray pictureDataUrl(const ReportPicture &picture) {
    QByteArray format = picture.format().toLower();
    // JPEG and PNG keep their encoded bytes, without being compressed again.
    QByteArray bytes = picture.encoded();
    if (format != "jpeg" && format != "png") {
        // Browsers do not all read every format; anything else goes in as PNG.
        QBuffer buffer(&bytes);
        bytes.clear();
        buffer.open(QIODevice::WriteOnly);
        picture.image().save(&buffer, "PNG");
        format = "png";
    }
    return "data:image/" + format + ";base64," + bytes.toBase64();
}

QString memoStyle(const ReportPage &page, const ReportMemo &memo) {
    const MemoStyle &style = memo.style();
    const char *align = style.alignment == Qt::AlignRight     ? "right"
                        : style.alignment == Qt::AlignHCenter ? "center"
                                                              : "left";
    const qreal lineGap = ReportUnits::mmFromDesignerPixels(style.lineSpacingPx);
    // The first arg() call fills %1 to %9, and the second fills the remaining %10 to %13 in order.
    // The font size comes from FitMemo, and the line gap is added to a base height of 1.15em.
    return QStringLiteral("%1;padding:%2 %3 0 %3;font-family:%4;font-size:%5pt;font-weight:%6;font-style:%7;"
                          "color:%8;letter-spacing:%9;text-align:%10;white-space:%11;overflow:%12;"
                          "line-height:calc(1.15em + %13)")
        .arg(boxStyle(page.onSheet(memo.frame())), mm(style.gapYMm), mm(style.gapXMm), fontFamilies(style.fontFamilies),
             QLocale::c().toString(FitMemo(memo).pointSize),
             style.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             style.italic ? QStringLiteral("italic") : QStringLiteral("normal"), style.colour.name(),
             mm(ReportUnits::mmFromDesignerPixels(style.charSpacingPx)))
        .arg(QLatin1String(align), style.wrap ? QStringLiteral("pre-wrap") : QStringLiteral("pre"),
             style.clip ? QStringLiteral("hidden") : QStringLiteral("visible"), mm(lineGap));
}

} // namespace

QByteArray ReportAsHtml(const ReportDocument &report) {
    const QSizeF page = report.page().sizeMm;
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"az\">\n<head>\n<meta charset=\"utf-8\">\n");
    const QString title = report.page().title.isEmpty() ? ApplicationTitle() : report.page().title;
    html += QStringLiteral("<title>%1</title>\n<style>\n").arg(title.toHtmlEscaped());
    // The printed page takes the report's size with no margin of its own, since positions are
    // already converted to sheet coordinates.
    html += QStringLiteral("@page { size: %1 %2; margin: 0 }\n").arg(mm(page.width()), mm(page.height()));
    html += QStringLiteral("body { margin: 0; background: #808080 }\n");
    html += QStringLiteral(".sheet { position: relative; overflow: hidden; background: #fff; margin: 0 auto; "
                           "width: %1; height: %2 }\n")
                .arg(mm(page.width()), mm(page.height()));
    html += QStringLiteral(".sheet > * { position: absolute; box-sizing: border-box; margin: 0 }\n");
    html += QStringLiteral("</style>\n</head>\n<body>\n<div class=\"sheet\">\n");
    for (const auto &object : report.objects()) {
        if (object->kind() == ReportObject::Kind::Picture) {
            const auto &picture = static_cast<const ReportPicture &>(*object);
            // A picture without a decoded image is left out, so the page shows no broken image.
            if (picture.image().isNull()) {
                continue;
            }
            html += QStringLiteral("<img alt=\"\" style=\"%1\" src=\"%2\">\n")
                        .arg(boxStyle(report.page().onSheet(picture.placedRect())),
                             QString::fromLatin1(pictureDataUrl(picture)));
        }
    }
    // The lines are joined with newlines, which both `pre` and `pre-wrap` keep as line breaks.
    for (const ReportMemo *memo : report.memos()) {
        // One arg() call takes all three values, so a "%2" within a memo's text stays as it is.
        // The style is escaped too, because it stands inside a quoted attribute.
        html += QStringLiteral("<div data-name=\"%1\" style=\"%2\">%3</div>\n")
                    .arg(memo->name().toHtmlEscaped(), memoStyle(report.page(), *memo).toHtmlEscaped(),
                         memo->lines().join(QLatin1Char('\n')).toHtmlEscaped());
    }
    html += QStringLiteral("</div>\n</body>\n</html>\n");
    return html.toUtf8();
}
