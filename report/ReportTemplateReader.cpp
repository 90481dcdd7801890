/*
 * Turns a template's XML into a filled ReportDocument in one forward pass. ReadReportTemplate
 * checks the size, then readReport, readPage and readMemo or readPicture each handle one level of
 * elements, and loadPicture brings in the image file. They share a single QXmlStreamReader, so an
 * element's attributes must be read before the reader moves on, and the functions for inner
 * elements must leave it on their own end tag. A broken rule throws TemplateError, which unwinds
 * to ReadReportTemplate and becomes an Invalid result. Objects join the report as they are read,
 * which is why a failure can leave it partly filled.
 */
#include "report/ReportTemplateReader.h"

#include "report/PictureCheck.h"
#include "report/ReportDocument.h"
#include "report/ReportLimits.h"
#include "shell/core/TextCut.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {

const QString kRootElement = QStringLiteral("karvenik-report");
// Compared as text, so "1.0" or "01" is a different version and is refused.
const QString kVersion = QStringLiteral("1");

// Thrown inside the reader only; turned into an Invalid result at its top.
struct TemplateError {
    QString message;
};

// The line is where the reader stands now, so a rule about an element is best checked while the
// reader is still on its start tag.
[[noreturn]] void fail(const QXmlStreamReader &xml, const QString &what) {
    throw TemplateError{QStringLiteral("%1 (sətir %2)").arg(what).arg(xml.lineNumber())};
}

// For errors raised by the XML reader itself. Input that ends too early gets its own message,
// since a cut file is a different trouble from malformed markup; the latter also names the column.
[[noreturn]] void failXml(const QXmlStreamReader &xml) {
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
        throw TemplateError{QStringLiteral("şablon yarımçıq qalıb (sətir %1)").arg(xml.lineNumber())};
    }
    throw TemplateError{
        QStringLiteral("XML quruluşu pozulub (sətir %1, sütun %2)").arg(xml.lineNumber()).arg(xml.columnNumber())};
}

// Moves to the next child element of the current one: true at its start, false at the parent's end.
// Comments and white space are skipped; a DTD (the way to entity tricks) and stray text are refused.
bool nextChild(QXmlStreamReader &xml) {
    // After true the caller must consume the child up to its end tag before calling again.
    // Otherwise the child's own end tag would be taken for the parent's, and the parent's
    // remaining children would be lost to the caller's loop.
    while (true) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
            return false;
        case QXmlStreamReader::Invalid:
            failXml(xml);
        case QXmlStreamReader::DTD:
            fail(xml, QStringLiteral("şablonda DTD olmamalıdır"));
        case QXmlStreamReader::Characters:
            if (!xml.isWhitespace()) {
                fail(xml, QStringLiteral("gözlənilməyən mətn"));
            }
            break;
        default:
            break;
        }
    }
}

// The attributes of one element, each read at most once; any the element does not know is refused,
// so that a misspelt attribute does not silently fall back to its default.
class Attributes {
public:
    // Keeps a reference to the reader, not a copy of the attributes: values are looked up in the
    // reader's current token. An object of this class is therefore useful only until the reader
    // leaves the start tag.
    Attributes(const QXmlStreamReader &xml, QStringList known) : m_xml(xml), m_element(xml.name().toString()) {
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            const QString name = attribute.qualifiedName().toString();
            if (!known.contains(name)) {
                fail(m_xml, QStringLiteral("<%1> elementində naməlum atribut \"%2\"").arg(m_element, name));
            }
        }
    }

    bool has(const QString &name) const { return m_xml.attributes().hasAttribute(name); }

    // The form for a required attribute. Only a missing one fails here; a present but empty value
    // is returned, and callers that need content test for it.
    QString text(const QString &name) const {
        if (!has(name)) {
            fail(m_xml, QStringLiteral("<%1> elementində \"%2\" atributu yoxdur").arg(m_element, name));
        }
        return m_xml.attributes().value(name).toString();
    }

    // The fallback stands in for a missing attribute only, so name="" gives an empty string and
    // not the fallback.
    QString text(const QString &name, const QString &fallback) const { return has(name) ? text(name) : fallback; }

    qreal number(const QString &name, qreal low, qreal high) const { return checked(name, text(name), low, high); }

    // The fallback is returned without a range check, so the caller must pass one that makes
    // sense. In calls such as number(name, 0, 0, max) the first 0 is the fallback and the second
    // the lower limit.
    qreal number(const QString &name, qreal fallback, qreal low, qreal high) const {
        return has(name) ? checked(name, text(name), low, high) : fallback;
    }

    // Just the exact words count: "True", "1" and an empty value are errors, not a quiet false.
    bool flag(const QString &name, bool fallback) const {
        if (!has(name)) {
            return fallback;
        }
        const QString value = text(name);
        if (value == QLatin1String("true")) {
            return true;
        }
        if (value == QLatin1String("false")) {
            return false;
        }
        fail(m_xml, QStringLiteral("\"%1\" atributu true və ya false olmalıdır").arg(name));
    }

    // One of the listed words; its index.
    int choice(const QString &name, const QStringList &words, int fallback) const {
        if (!has(name)) {
            return fallback;
        }
        // The match is exact and case matters. The result is always a valid index into `words` or
        // the caller's fallback, so callers may index a parallel array with it.
        const int index = int(words.indexOf(text(name)));
        if (index < 0) {
            fail(m_xml, QStringLiteral("\"%1\" atributu bunlardan biri olmalıdır: %2").arg(name, words.join(u", ")));
        }
        return index;
    }

private:
    qreal checked(const QString &name, const QString &value, qreal low, qreal high) const {
        bool ok = false;
        // The C locale makes "12.5" read the same whatever the system's language is. Spaces around
        // the number are allowed.
        const qreal number = QLocale::c().toDouble(value.trimmed(), &ok);
        // NaN has to be refused here: it compares false with both limits and would pass the range
        // test below.
        if (!ok || !std::isfinite(number)) {
            fail(m_xml, QStringLiteral("\"%1\" atributunun qiyməti ədəd deyil: \"%2\"").arg(name, CutText(value, 40)));
        }
        // Both limits are themselves allowed: with 0 and 1000, the values 0 and 1000 pass and
        // 1000.5 fails.
        if (number < low || number > high) {
            fail(m_xml, QStringLiteral("\"%1\" atributunun qiyməti yolverilməzdir: %2 (%3 ilə %4 arasında olmalıdır)")
                            .arg(name, CutText(value, 40))
                            .arg(low)
                            .arg(high));
        }
        return number;
    }

    const QXmlStreamReader &m_xml;
    QString m_element;
};

// The attributes readFrame reads, shared by memos and pictures. Each element's reader copies the
// list and adds its own names; a new attribute has to be listed as well as read, or the Attributes
// constructor refuses it.
const QStringList kFrameAttributes = {QStringLiteral("name"), QStringLiteral("left"), QStringLiteral("top"),
                                      QStringLiteral("width"), QStringLiteral("height")};

void readFrame(const QXmlStreamReader &xml, const Attributes &attributes, ReportObject &object) {
    const QString name = attributes.text(QStringLiteral("name"));
    if (name.isEmpty() || name.size() > 256) {
        fail(xml, QStringLiteral("obyektin adı boş və ya həddən artıq uzundur"));
    }
    object.setName(name);
    using namespace ReportLimits;
    // Left and top may be negative, so an object can start outside the area inside the margins;
    // painting clips it there. Width and height may be zero but not negative.
    const qreal left = attributes.number(QStringLiteral("left"), -MaxPageMm, MaxPageMm);
    const qreal top = attributes.number(QStringLiteral("top"), -MaxPageMm, MaxPageMm);
    const qreal width = attributes.number(QStringLiteral("width"), 0, MaxPageMm);
    const qreal height = attributes.number(QStringLiteral("height"), 0, MaxPageMm);
    object.setFrame(QRectF(left, top, width, height));
}

QStringList readFamilies(const QXmlStreamReader &xml, const QString &list) {
    QStringList families;
    // Order is kept and spaces around a name are dropped: "Serif, Sans" gives two families. A
    // trailing or doubled comma makes an empty part, which is refused.
    for (const QString &part : list.split(QLatin1Char(','))) {
        const QString family = part.trimmed();
        if (family.isEmpty() || family.size() > ReportLimits::MaxFontFamilyChars) {
            fail(xml, QStringLiteral("şrift adı boş və ya həddən artıq uzundur"));
        }
        families.append(family);
    }
    if (families.size() > ReportLimits::MaxFontFamilies) {
        fail(xml, QStringLiteral("şrift adları həddən artıq çoxdur"));
    }
    return families;
}

QColor readColour(const QXmlStreamReader &xml, const QString &value) {
    // The pattern is checked first because QColor::fromString alone also takes colour names and
    // other lengths: "red" and "#F00" stop here.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(value).hasMatch()) {
        fail(xml, QStringLiteral("rəng #RRGGBB şəklində yazılmalıdır: \"%1\"").arg(CutText(value, 40)));
    }
    return QColor::fromString(value);
}

// A caption or title: one line of a few words.
QString readCaption(const QXmlStreamReader &xml, const Attributes &attributes, const QString &name) {
    // simplified() trims the ends and turns each run of white space, line breaks included, into
    // one space. The length is measured after that, so "  a   b " counts as 3 characters. A
    // missing attribute gives an empty caption.
    const QString caption = attributes.text(name, QString()).simplified();
    if (caption.size() > ReportLimits::MaxCaptionChars) {
        fail(xml, QStringLiteral("\"%1\" atributunun mətni həddən artıq uzundur").arg(name));
    }
    return caption;
}

std::unique_ptr<ReportMemo> readMemo(QXmlStreamReader &xml) {
    using namespace ReportLimits;
    QStringList known = kFrameAttributes;
    known << QStringLiteral("font") << QStringLiteral("size") << QStringLiteral("bold") << QStringLiteral("italic")
          << QStringLiteral("colour") << QStringLiteral("char-spacing") << QStringLiteral("line-spacing")
          << QStringLiteral("align") << QStringLiteral("wrap") << QStringLiteral("clip") << QStringLiteral("gap-x")
          << QStringLiteral("gap-y") << QStringLiteral("shrink-to") << QStringLiteral("caption")
          << QStringLiteral("label");
    const Attributes attributes(xml, known);
    // Owned by the unique_ptr from the start, so a failure in any check below frees the half-read
    // memo.
    auto memo = std::make_unique<ReportMemo>();
    readFrame(xml, attributes, *memo);
    MemoStyle &style = memo->style();
    // Without the attribute the families MemoStyle starts with stay in place; size and colour keep
    // their defaults in the same way.
    if (attributes.has(QStringLiteral("font"))) {
        style.fontFamilies = readFamilies(xml, attributes.text(QStringLiteral("font")));
    }
    style.pointSize = attributes.number(QStringLiteral("size"), style.pointSize, MinFontPoints, MaxFontPoints);
    style.bold = attributes.flag(QStringLiteral("bold"), false);
    style.italic = attributes.flag(QStringLiteral("italic"), false);
    if (attributes.has(QStringLiteral("colour"))) {
        style.colour = readColour(xml, attributes.text(QStringLiteral("colour")));
    }
    style.charSpacingPx = attributes.number(QStringLiteral("char-spacing"), 0, 0, MaxCharSpacingPx);
    style.lineSpacingPx = attributes.number(QStringLiteral("line-spacing"), 0, 0, MaxLineSpacingPx);
    // Must stay in the same order as the words given to choice() below: "right" has index 1 and so
    // picks Qt::AlignRight.
    static const Qt::AlignmentFlag alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    style.alignment = alignments[attributes.choice(
        QStringLiteral("align"), {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("center")}, 0)];
    style.wrap = attributes.flag(QStringLiteral("wrap"), false);
    style.clip = attributes.flag(QStringLiteral("clip"), true);
    style.gapXMm = attributes.number(QStringLiteral("gap-x"), 0, 0, MaxGapMm);
    style.gapYMm = attributes.number(QStringLiteral("gap-y"), 0, 0, MaxGapMm);
    if (attributes.has(QStringLiteral("shrink-to"))) {
        style.shrinkToPoints = attributes.number(QStringLiteral("shrink-to"), MinFontPoints, MaxFontPoints);
        // Needs the size read above, or its default when the attribute is missing. Size 10 with
        // shrink-to 12 is refused, while equal values pass.
        if (style.shrinkToPoints > style.pointSize) {
            fail(xml, QStringLiteral("\"shrink-to\" atributunun qiyməti \"size\" qiymətindən böyük ola bilməz"));
        }
    }
    memo->setCaption(readCaption(xml, attributes, QStringLiteral("caption")));
    memo->setLabel(attributes.flag(QStringLiteral("label"), false));

    // Moves the reader to the memo's end tag, where readPage's loop expects it, so no attribute
    // can be read after this. A child element inside the memo counts as an XML error and is
    // reported by failXml.
    const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml.hasError()) {
        failXml(xml);
    }
    if (text.size() > MaxTextChars) {
        fail(xml, QStringLiteral("mətn sahəsinin mətni həddən artıq uzundur"));
    }
    memo->setText(text);
    return memo;
}

// Tests run from cheap to costly: file size, then header, then completeness, and only then the
// full decoding. The reader stays on the picture's start tag throughout, so messages carry that
// element's line.
void loadPicture(const QXmlStreamReader &xml, const QString &baseDir, ReportPicture &picture) {
    using namespace ReportLimits;
    const QString path = QDir(baseDir).filePath(picture.file());
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        fail(xml, QStringLiteral("şəkil faylı tapılmadı: %1").arg(shown));
    }
    if (info.size() > MaxPictureBytes) {
        fail(xml, QStringLiteral("şəkil faylı həddən artıq böyükdür: %1").arg(shown));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(xml, QStringLiteral("şəkil faylı oxuna bilmir: %1").arg(shown));
    }
    // One byte more than the limit is asked for, so a file that grew after the size test above is
    // noticed without reading the rest of it.
    QByteArray bytes = file.read(MaxPictureBytes + 1);
    if (bytes.size() > MaxPictureBytes) {
        fail(xml, QStringLiteral("şəkil faylı həddən artıq böyükdür: %1").arg(shown));
    }
    // The image is decoded from the same bytes that are stored for exports, so the two cannot
    // differ even if the file changes meanwhile. Both `bytes` and `buffer` must outlive the
    // reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asked before read(), because a reader whose image has already been read may no longer name
    // the format.
    const QByteArray format = reader.format();
    // The header's size is checked before any pixel memory is taken.
    const QSize declared = reader.size();
    const auto absurd = [](QSize size) {
        // The product is taken in 64 bits: two sides of 65536 would already overflow a 32-bit int.
        return size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
               qint64(size.width()) * size.height() > MaxPicturePixels;
    };
    // Some formats do not tell their size in advance. An invalid size is let through here, and the
    // test after decoding covers it.
    if (declared.isValid() && absurd(declared)) {
        fail(xml, QStringLiteral("şəklin ölçüləri yolverilməzdir: %1").arg(shown));
    }
    if (format.isEmpty()) {
        fail(xml, QStringLiteral("şəkil faylı oxuna bilmir: %1").arg(shown));
    }
    // A file cut short would print as a grey page with the values floating on it.
    if (const QString defect = PictureDefect(bytes, format); !defect.isEmpty()) {
        fail(xml, QStringLiteral("şəkil faylı tam deyil: %1 (%2)").arg(shown, defect));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        fail(xml, QStringLiteral("şəkil faylı oxuna bilmir: %1").arg(shown));
    }
    // Repeats the test on the real pixels, for files whose header gave no size or a different one.
    if (absurd(image.size())) {
        fail(xml, QStringLiteral("şəklin ölçüləri yolverilməzdir: %1").arg(shown));
    }
    picture.setImage(image, bytes, format);
}

std::unique_ptr<ReportPicture> readPicture(QXmlStreamReader &xml, const QString &baseDir) {
    QStringList known = kFrameAttributes;
    known << QStringLiteral("file") << QStringLiteral("keep-aspect") << QStringLiteral("anchor");
    const Attributes attributes(xml, known);
    auto picture = std::make_unique<ReportPicture>();
    readFrame(xml, attributes, *picture);
    picture->setFile(attributes.text(QStringLiteral("file")));
    if (picture->file().isEmpty()) {
        fail(xml, QStringLiteral("şəkil faylının adı boşdur"));
    }
    picture->setKeepAspect(attributes.flag(QStringLiteral("keep-aspect"), true));
    // Index 0 is the fallback too, so a missing anchor means top left.
    picture->setAnchor(
        attributes.choice(QStringLiteral("anchor"), {QStringLiteral("top-left"), QStringLiteral("centre")}, 0) == 0
            ? PictureAnchor::TopLeft
            : PictureAnchor::Centre);
    // Comes after setFile, since loadPicture takes the name from the picture.
    loadPicture(xml, baseDir, *picture);
    // With no child this call also moves the reader to the picture's end tag, as readPage needs.
    // Text between the tags is refused inside nextChild.
    if (nextChild(xml)) {
        fail(xml, QStringLiteral("<picture> elementinin içində element olmamalıdır"));
    }
    return picture;
}

void readPage(QXmlStreamReader &xml, const QString &baseDir, ReportDocument &report) {
    using namespace ReportLimits;
    const Attributes attributes(xml, {QStringLiteral("paper"), QStringLiteral("orientation"), QStringLiteral("width"),
                                      QStringLiteral("height"), QStringLiteral("margin-left"),
                                      QStringLiteral("margin-top"), QStringLiteral("margin-right"),
                                      QStringLiteral("margin-bottom"), QStringLiteral("title")});
    ReportPage &page = report.page();
    page.title = readCaption(xml, attributes, QStringLiteral("title"));
    // A fraction is cut off by the conversion: 9.7 becomes 9.
    page.paperCode = int(attributes.number(QStringLiteral("paper"), 9, 0, 1000));
    page.landscape = attributes.choice(QStringLiteral("orientation"),
                                       {QStringLiteral("portrait"), QStringLiteral("landscape")}, 0) == 1;
    page.sizeMm = QSizeF(attributes.number(QStringLiteral("width"), MinPageMm, MaxPageMm),
                         attributes.number(QStringLiteral("height"), MinPageMm, MaxPageMm));
    // The sizes describe the sheet as it lies, so 297 x 210 must say landscape and 210 x 297
    // portrait. A square sheet may say either.
    if (page.landscape != (page.sizeMm.width() > page.sizeMm.height()) && page.sizeMm.width() != page.sizeMm.height()) {
        fail(xml, QStringLiteral("səhifənin ölçüləri onun istiqamətinə uyğun deyil"));
    }
    page.marginsMm = QMarginsF(attributes.number(QStringLiteral("margin-left"), 0, 0, MaxPageMm),
                               attributes.number(QStringLiteral("margin-top"), 0, 0, MaxPageMm),
                               attributes.number(QStringLiteral("margin-right"), 0, 0, MaxPageMm),
                               attributes.number(QStringLiteral("margin-bottom"), 0, 0, MaxPageMm));
    // Each margin alone may be in range while two together use up the sheet: 150 and 147 on a
    // width of 297 are refused. What is left is therefore larger than zero, which SheetOnPaper
    // relies on when it divides by the area's sides.
    if (page.marginsMm.left() + page.marginsMm.right() >= page.sizeMm.width() ||
        page.marginsMm.top() + page.marginsMm.bottom() >= page.sizeMm.height()) {
        fail(xml, QStringLiteral("səhifənin kənar boşluqları səhifədən böyükdür"));
    }

    int count = 0;
    while (nextChild(xml)) {
        // Counted before the object is read, so the first one over the limit is refused without
        // loading its picture.
        if (++count > MaxObjects) {
            fail(xml, QStringLiteral("şablonda obyektlər həddən artıq çoxdur"));
        }
        if (xml.name() == QLatin1String("memo")) {
            // The report takes over the finished object. One that fails while being read never
            // gets here, but those added before it remain.
            report.add(readMemo(xml));
        } else if (xml.name() == QLatin1String("picture")) {
            report.add(readPicture(xml, baseDir));
        } else {
            fail(xml, QStringLiteral("naməlum element <%1>").arg(CutText(xml.name().toString(), 40)));
        }
    }
}

void readReport(QXmlStreamReader &xml, const QString &baseDir, ReportDocument &report) {
    // The first element found is the root; comments before it are skipped by nextChild.
    if (!nextChild(xml)) {
        if (xml.hasError()) {
            failXml(xml);
        }
        throw TemplateError{QStringLiteral("şablon faylı boşdur")};
    }
    if (xml.name() != kRootElement) {
        fail(xml, QStringLiteral("bu, Karvenik çap şablonu deyil"));
    }
    const Attributes attributes(xml, {QStringLiteral("version")});
    const QString version = attributes.text(QStringLiteral("version"));
    if (version != kVersion) {
        fail(xml, QStringLiteral("şablonun \"%1\" versiyası tanınmır").arg(CutText(version, 20)));
    }
    bool pageSeen = false;
    while (nextChild(xml)) {
        if (xml.name() != QLatin1String("page")) {
            fail(xml, QStringLiteral("naməlum element <%1>").arg(CutText(xml.name().toString(), 40)));
        }
        // Checked before readPage, which writes straight into the report and would overwrite the
        // first page's settings.
        if (pageSeen) {
            fail(xml, QStringLiteral("şablonda yalnız bir səhifə ola bilər"));
        }
        pageSeen = true;
        readPage(xml, baseDir, report);
    }
    if (xml.hasError()) {
        failXml(xml);
    }
    if (!pageSeen) {
        fail(xml, QStringLiteral("şablonda səhifə yoxdur"));
    }
    // Only comments and white space may follow the root element.
    while (!xml.atEnd()) {
        xml.readNext();
    }
    if (xml.hasError()) {
        failXml(xml);
    }
}

} // namespace

ReportLoadResult ReadReportTemplate(QByteArrayView bytes, const QString &baseDir, ReportDocument &into) {
    // Tested before the bytes are copied for the parser.
    if (bytes.size() > ReportLimits::MaxTemplateBytes) {
        return {ReportLoadResult::Status::Invalid, QStringLiteral("şablon faylı həddən artıq böyükdür")};
    }
    // Blank input gets its own message here; the parser would report it as a template cut short.
    if (bytes.toByteArray().trimmed().isEmpty()) {
        return {ReportLoadResult::Status::Invalid, QStringLiteral("şablon faylı boşdur")};
    }
    QXmlStreamReader xml(bytes.toByteArray());
    try {
        readReport(xml, baseDir, into);
    } catch (const TemplateError &error) {
        return {ReportLoadResult::Status::Invalid, error.message};
    }
    return {ReportLoadResult::Status::Loaded, QString()};
}
