/*
 * Turns a report page into an ODF text package in memory: XML parts written with QXmlStreamWriter,
 * then zipped together with the pictures. The content is built first, because that pass also
 * collects the pictures whose paths the manifest lists and whose bytes the zip takes. Frames refer
 * to their styles by name, and the master page to its page layout, so the place that defines a
 * name and the place that uses it must spell it alike. Field sizes come from FitMemo, so a field
 * drawn smaller there is smaller here too.
 */
#include "report/OdtExport.h"

#include "report/MemoLayout.h"
#include "report/ReportDocument.h"
#include "report/ReportUnits.h"
#include "report/ZipStore.h"

#include <QBuffer>
#include <QLocale>
#include <QXmlStreamWriter>

namespace {

// Elements and attributes are written under these names rather than under prefixes. XML readers
// compare them character by character, so one changed letter makes the tags unknown to them.
const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kDraw = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString kFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString kSvg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");
const QString kXlink = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
// Used twice, as the content of the mimetype entry and as the type of the manifest's root entry,
// so that the two agree.
const QString kMimeType = QStringLiteral("application/vnd.oasis.opendocument.text");

// The C locale keeps the decimal mark a point whatever the user's language is. 0.3 becomes
// "0.30mm"; anything finer than a hundredth of a millimetre is rounded away.
QString mm(qreal value) {
    return QLocale::c().toString(value, 'f', 2) + QLatin1String("mm");
}

// Has to run before the root element is started, since QXmlStreamWriter puts the declarations on
// the next start tag. For a namespace not declared by then the writer makes up a prefix of its
// own.
void declareNamespaces(QXmlStreamWriter &xml) {
    xml.writeNamespace(kOffice, QStringLiteral("office"));
    xml.writeNamespace(kStyle, QStringLiteral("style"));
    xml.writeNamespace(kText, QStringLiteral("text"));
    xml.writeNamespace(kDraw, QStringLiteral("draw"));
    xml.writeNamespace(kFo, QStringLiteral("fo"));
    xml.writeNamespace(kSvg, QStringLiteral("svg"));
    xml.writeNamespace(kXlink, QStringLiteral("xlink"));
}

// Text with ODF's white space rules: runs of spaces become <text:s>, tabs <text:tab>.
void writeOdfText(QXmlStreamWriter &xml, const QString &line) {
    // Plain characters gather here and are written out before each element, so that text and
    // elements keep the order of the line.
    QString run;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\t')) {
            xml.writeCharacters(run);
            run.clear();
            xml.writeEmptyElement(kText, QStringLiteral("tab"));
        } else if (c == QLatin1Char(' ') && (i == 0 || line[i - 1] == QLatin1Char(' '))) {
            // Reached only by a space at the line's start or after another space; the first space
            // after a word stays a plain character. "a", three spaces and "b" give "a ", one
            // element with a count of 2, then "b", while three leading spaces give a count of 3.
            qsizetype count = 0;
            while (i < line.size() && line[i] == QLatin1Char(' ')) {
                ++count;
                ++i;
            }
            // The inner loop stopped one past the last space. Stepping back lets the outer loop's
            // increment land on the next character instead of skipping it.
            --i;
            xml.writeCharacters(run);
            run.clear();
            xml.writeEmptyElement(kText, QStringLiteral("s"));
            xml.writeAttribute(kText, QStringLiteral("c"), QString::number(count));
        } else {
            run.append(c);
        }
    }
    // What followed the last element, or the whole line if it had none, is still waiting in the
    // run.
    xml.writeCharacters(run);
}

// Writes attributes only, so the caller must have just started the frame element and put nothing
// inside it yet. The rectangle is measured from the sheet's corner: callers convert with onSheet
// first, which matches the page-relative positions in the frame style.
void writeFramePlace(QXmlStreamWriter &xml, const QString &style, const QString &name, const QRectF &frame, int z) {
    xml.writeAttribute(kDraw, QStringLiteral("style-name"), style);
    xml.writeAttribute(kDraw, QStringLiteral("name"), name);
    xml.writeAttribute(kText, QStringLiteral("anchor-type"), QStringLiteral("page"));
    xml.writeAttribute(kText, QStringLiteral("anchor-page-number"), QStringLiteral("1"));
    xml.writeAttribute(kSvg, QStringLiteral("x"), mm(frame.left()));
    xml.writeAttribute(kSvg, QStringLiteral("y"), mm(frame.top()));
    xml.writeAttribute(kSvg, QStringLiteral("width"), mm(frame.width()));
    xml.writeAttribute(kSvg, QStringLiteral("height"), mm(frame.height()));
    xml.writeAttribute(kDraw, QStringLiteral("z-index"), QString::number(z));
}

void writeFrameStyle(QXmlStreamWriter &xml, const QString &name, bool background) {
    xml.writeStartElement(kStyle, QStringLiteral("style"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), name);
    xml.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("graphic"));
    // The attributes that follow belong to this empty element; the end call at the bottom closes
    // the surrounding style.
    xml.writeEmptyElement(kStyle, QStringLiteral("graphic-properties"));
    xml.writeAttribute(kStyle, QStringLiteral("wrap"), QStringLiteral("run-through"));
    xml.writeAttribute(kStyle, QStringLiteral("run-through"),
                       background ? QStringLiteral("background") : QStringLiteral("foreground"));
    xml.writeAttribute(kStyle, QStringLiteral("vertical-pos"), QStringLiteral("from-top"));
    xml.writeAttribute(kStyle, QStringLiteral("vertical-rel"), QStringLiteral("page"));
    xml.writeAttribute(kStyle, QStringLiteral("horizontal-pos"), QStringLiteral("from-left"));
    xml.writeAttribute(kStyle, QStringLiteral("horizontal-rel"), QStringLiteral("page"));
    // With no padding or border, a field's gaps come from its paragraph margins alone and are not
    // added twice.
    xml.writeAttribute(kFo, QStringLiteral("padding"), QStringLiteral("0mm"));
    xml.writeAttribute(kFo, QStringLiteral("border"), QStringLiteral("none"));
    xml.writeAttribute(kDraw, QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(kDraw, QStringLiteral("auto-grow-height"), QStringLiteral("false"));
    xml.writeEndElement();
}

// The field's paragraph style, at the size the field is drawn at (smaller where its text needs it).
void writeParagraphStyle(QXmlStreamWriter &xml, const QString &name, const ReportMemo &memo) {
    const MemoStyle &style = memo.style();
    xml.writeStartElement(kStyle, QStringLiteral("style"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), name);
    xml.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(kStyle, QStringLiteral("paragraph-properties"));
    xml.writeAttribute(kFo, QStringLiteral("text-align"),
                       style.alignment == Qt::AlignRight     ? QStringLiteral("end")
                       : style.alignment == Qt::AlignHCenter ? QStringLiteral("center")
                                                             : QStringLiteral("start"));
    // The same gap on both sides leaves the width FitMemo lays out in: a 15 mm frame with a gap of
    // 0.3 mm has 14.4 mm for text.
    xml.writeAttribute(kFo, QStringLiteral("margin-left"), mm(style.gapXMm));
    xml.writeAttribute(kFo, QStringLiteral("margin-right"), mm(style.gapXMm));
    // A field is a single paragraph with line breaks inside, so this gap appears once at the top
    // and not before every line.
    xml.writeAttribute(kFo, QStringLiteral("margin-top"), mm(style.gapYMm));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), QStringLiteral("0mm"));
    xml.writeAttribute(kStyle, QStringLiteral("line-spacing"),
                       mm(ReportUnits::mmFromDesignerPixels(style.lineSpacingPx)));
    xml.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    // The first family of the list by name, without asking whether it is installed here; value(0)
    // gives an empty string for an empty list.
    xml.writeAttribute(kFo, QStringLiteral("font-family"), style.fontFamilies.value(0));
    // Up to six significant digits are kept, so 9 gives "9pt" and a size found by the search, such
    // as 7.6875, gives "7.6875pt".
    xml.writeAttribute(kFo, QStringLiteral("font-size"),
                       QLocale::c().toString(FitMemo(memo).pointSize) + QLatin1String("pt"));
    xml.writeAttribute(kFo, QStringLiteral("font-weight"),
                       style.bold ? QStringLiteral("bold") : QStringLiteral("normal"));
    xml.writeAttribute(kFo, QStringLiteral("font-style"),
                       style.italic ? QStringLiteral("italic") : QStringLiteral("normal"));
    xml.writeAttribute(kFo, QStringLiteral("color"), style.colour.name());
    xml.writeAttribute(kFo, QStringLiteral("letter-spacing"),
                       mm(ReportUnits::mmFromDesignerPixels(style.charSpacingPx)));
    xml.writeEndElement();
}

// One picture as it goes into the package. The path serves as the link in the content, the
// manifest entry and the name in the zip, and has to be the same in all three.
struct EmbeddedPicture {
    QString path;
    QString mediaType;
    QByteArray bytes;
};

// JPEG and PNG bytes go in as they were encoded, without loss or a second encoding. With index 1 a
// JPEG becomes "Pictures/picture1.jpg" of type "image/jpeg": the suffix is shortened, the type is
// not.
EmbeddedPicture embed(const ReportPicture &picture, int index) {
    const QByteArray format = picture.format().toLower();
    if (format == "jpeg" || format == "png") {
        const QString suffix = format == "jpeg" ? QStringLiteral("jpg") : QStringLiteral("png");
        return {QStringLiteral("Pictures/picture%1.%2").arg(index).arg(suffix),
                QStringLiteral("image/") + QString::fromLatin1(format), picture.encoded()};
    }
    // Other formats are written anew as PNG from the decoded image, so the path and type name PNG
    // whatever the source was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.image().save(&buffer, "PNG");
    return {QStringLiteral("Pictures/picture%1.png").arg(index), QStringLiteral("image/png"), bytes};
}

// Appends to `pictures` in drawing order while writing, so the list is complete only once this
// returns.
QByteArray contentXml(const ReportDocument &report, std::vector<EmbeddedPicture> &pictures) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    declareNamespaces(xml);
    xml.writeStartElement(kOffice, QStringLiteral("document-content"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));

    const std::vector<const ReportMemo *> memos = report.memos();
    xml.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    writeFrameStyle(xml, QStringLiteral("frPicture"), true);
    writeFrameStyle(xml, QStringLiteral("frText"), false);
    // Each field gets a style of its own, P1 for the first. The loop over the same list further
    // down relies on the same numbering.
    for (size_t i = 0; i < memos.size(); ++i) {
        writeParagraphStyle(xml, QStringLiteral("P%1").arg(i + 1), *memos[i]);
    }
    xml.writeEndElement();

    xml.writeStartElement(kOffice, QStringLiteral("body"));
    xml.writeStartElement(kOffice, QStringLiteral("text"));
    // One counter runs through pictures and then fields, which keeps the text above: two pictures
    // take 0 and 1, and the first field gets 2.
    int z = 0;
    for (const ReportPicture *picture : report.pictures()) {
        // A picture without an image leaves neither a frame nor a number: if the second of three
        // is empty, the third becomes picture2.
        if (picture->image().isNull()) {
            continue;
        }
        // The index is taken before the push and the frame's name after it, so both carry the same
        // number.
        pictures.push_back(embed(*picture, int(pictures.size()) + 1));
        xml.writeStartElement(kDraw, QStringLiteral("frame"));
        writeFramePlace(xml, QStringLiteral("frPicture"), QStringLiteral("Picture%1").arg(pictures.size()),
                        report.page().onSheet(picture->placedRect()), z++);
        xml.writeEmptyElement(kDraw, QStringLiteral("image"));
        xml.writeAttribute(kXlink, QStringLiteral("href"), pictures.back().path);
        xml.writeAttribute(kXlink, QStringLiteral("type"), QStringLiteral("simple"));
        xml.writeAttribute(kXlink, QStringLiteral("show"), QStringLiteral("embed"));
        xml.writeAttribute(kXlink, QStringLiteral("actuate"), QStringLiteral("onLoad"));
        xml.writeEndElement();
    }
    for (size_t i = 0; i < memos.size(); ++i) {
        xml.writeStartElement(kDraw, QStringLiteral("frame"));
        writeFramePlace(xml, QStringLiteral("frText"), memos[i]->name(), report.page().onSheet(memos[i]->frame()), z++);
        xml.writeStartElement(kDraw, QStringLiteral("text-box"));
        xml.writeStartElement(kText, QStringLiteral("p"));
        xml.writeAttribute(kText, QStringLiteral("style-name"), QStringLiteral("P%1").arg(i + 1));
        const QStringList &lines = memos[i]->lines();
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k > 0) {
                xml.writeEmptyElement(kText, QStringLiteral("line-break"));
            }
            writeOdfText(xml, lines[k]);
        }
        xml.writeEndElement(); // p
        xml.writeEndElement(); // text-box
        xml.writeEndElement(); // frame
    }
    // The frames are anchored to the page, not to a paragraph; this empty one is the body's only
    // ordinary paragraph and follows them.
    xml.writeEmptyElement(kText, QStringLiteral("p"));
    xml.writeEndElement(); // text
    xml.writeEndElement(); // body
    xml.writeEndElement(); // document-content
    xml.writeEndDocument();
    return out;
}

// Describes the sheet only. Frames are placed from the page's edge, so the margins written here
// bound the body text and do not shift them.
QByteArray stylesXml(const ReportDocument &report) {
    const ReportPage &page = report.page();
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    declareNamespaces(xml);
    xml.writeStartElement(kOffice, QStringLiteral("document-styles"));
    xml.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    xml.writeStartElement(kStyle, QStringLiteral("page-layout"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("pm1"));
    xml.writeEmptyElement(kStyle, QStringLiteral("page-layout-properties"));
    // Width and height go out as the page holds them. Landscape changes only the orientation word
    // below and swaps nothing.
    xml.writeAttribute(kFo, QStringLiteral("page-width"), mm(page.sizeMm.width()));
    xml.writeAttribute(kFo, QStringLiteral("page-height"), mm(page.sizeMm.height()));
    xml.writeAttribute(kStyle, QStringLiteral("print-orientation"),
                       page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    xml.writeAttribute(kFo, QStringLiteral("margin-left"), mm(page.marginsMm.left()));
    xml.writeAttribute(kFo, QStringLiteral("margin-top"), mm(page.marginsMm.top()));
    xml.writeAttribute(kFo, QStringLiteral("margin-right"), mm(page.marginsMm.right()));
    xml.writeAttribute(kFo, QStringLiteral("margin-bottom"), mm(page.marginsMm.bottom()));
    xml.writeEndElement(); // page-layout
    xml.writeEndElement(); // automatic-styles
    xml.writeStartElement(kOffice, QStringLiteral("master-styles"));
    xml.writeEmptyElement(kStyle, QStringLiteral("master-page"));
    xml.writeAttribute(kStyle, QStringLiteral("name"), QStringLiteral("Standard"));
    // Must repeat the page layout's name above, or the master page loses its size and margins.
    xml.writeAttribute(kStyle, QStringLiteral("page-layout-name"), QStringLiteral("pm1"));
    xml.writeEndElement(); // master-styles
    xml.writeEndElement(); // document-styles
    xml.writeEndDocument();
    return out;
}

// Needs the list contentXml has filled; a picture added to the zip but not to that list would go
// unlisted.
QByteArray manifestXml(const std::vector<EmbeddedPicture> &pictures) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeNamespace(kManifest, QStringLiteral("manifest"));
    xml.writeStartElement(kManifest, QStringLiteral("manifest"));
    xml.writeAttribute(kManifest, QStringLiteral("version"), QStringLiteral("1.2"));
    const auto entry = [&xml](const QString &path, const QString &type) {
        xml.writeEmptyElement(kManifest, QStringLiteral("file-entry"));
        xml.writeAttribute(kManifest, QStringLiteral("full-path"), path);
        xml.writeAttribute(kManifest, QStringLiteral("media-type"), type);
    };
    entry(QStringLiteral("/"), kMimeType);
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    for (const EmbeddedPicture &picture : pictures) {
        entry(picture.path, picture.mediaType);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace

QByteArray ReportAsOdt(const ReportDocument &report) {
    std::vector<EmbeddedPicture> pictures;
    // Comes before the manifest, which would otherwise be written from an empty picture list.
    const QByteArray content = contentXml(report, pictures);
    ZipStore zip;
    // Added ahead of everything else, because readers recognise the format by finding this entry
    // at the start of the zip.
    zip.add(QStringLiteral("mimetype"), kMimeType.toLatin1());
    zip.add(QStringLiteral("META-INF/manifest.xml"), manifestXml(pictures));
    zip.add(QStringLiteral("content.xml"), content);
    zip.add(QStringLiteral("styles.xml"), stylesXml(report));
    for (const EmbeddedPicture &picture : pictures) {
        zip.add(picture.path, picture.bytes);
    }
    return zip.finish();
}
