// The calculation printout's form: its picture, which holds only the graphics (notes' bands, boxes,
// title bands, cells, the privilege panel), and the two print templates calc1.fr3 and calc2.fr3, which
// hold every word of the form as text fields over the picture: the fixed texts (notes, headings, row
// captions, the privilege articles with their persons and amounts) and the seven fields the printout
// fills. One layout places both, so a caption stands where the boxes are drawn for it.
//
// The picture is 2124 x 1556 pixels and is printed with its proportions kept from 8.0 mm / 3.5 mm of
// the A4 landscape sheet, 204 mm high, so every box below is laid out in millimetres of the sheet.
// The fixed texts are laid out here as QPainter lays out a text in a rectangle, at the picture's
// scale, and each is written to the templates at the place and size it takes there: the printed form
// looks as it did when these texts were painted into the picture.
#include "calc/core/CalcFormTexts.h"
#include "shell/fonts/DesignFonts.h"
#include "tools/artwork/ArtKit.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QXmlStreamWriter>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace Art::Palette;

constexpr int kWidth = 2124;
constexpr int kHeight = 1556;
// The picture's corner on the sheet, and its pixels per millimetre (its height fills the 204 mm frame).
constexpr qreal kOriginX = 8.0;
constexpr qreal kOriginY = 3.5;
constexpr qreal kPerMm = kHeight / 204.0;

const QColor kPanelFill(0xE8, 0xF0, 0xFB);
const QColor kPanelBand(0x1F, 0x4F, 0x96);
const QColor kPanelTitle(0x14, 0x38, 0x72);
const QColor kPanelInk(0x10, 0x20, 0x40);
const QColor kAmount(0x12, 0x3F, 0x8A);

const QString kTitle = QStringLiteral("Əmək haqqının hesablanması");
const QString kPictureFile = QStringLiteral("calc_form.png");

// A rectangle given in millimetres of the sheet, in the picture's pixels.
QRectF sheet(qreal left, qreal top, qreal width, qreal height) {
    return QRectF((left - kOriginX) * kPerMm, (top - kOriginY) * kPerMm, width * kPerMm, height * kPerMm);
}

// A font whose size is given in points as printed.
QFont printed(qreal points, bool bold = false, bool italic = false) {
    return Art::sans(points * 25.4 / 72 * kPerMm, bold, italic);
}

// The text fields the printout fills (left, top, width, height in mm): the boxes are drawn around them.
struct Field {
    qreal left, top, width, height;
};
constexpr Field kMemo1{125.1, 33.8, 15.0, 4.0};
constexpr Field kMemo2{125.1, 39.8, 15.0, 4.0};
constexpr Field kMemo3{125.1, 46.1, 15.0, 4.0};
constexpr Field kMemo4{125.1, 52.3, 15.0, 4.0};
constexpr Field kMemo5{167.8, 33.5, 110.0, 13.0};
constexpr Field kMemo6{167.8, 47.9, 110.0, 9.0};
constexpr Field kMemo7{15.5, 33.2, 55.0, 23.0};

// Heights in mm of the four article groups on the form, header band included, top to bottom.
constexpr qreal kGroupHeights[] = {46.0, 15.0, 42.0, 15.0};

// Sheet places of the boxes, in mm.
constexpr qreal kLeft = 11.0;
constexpr qreal kRight = 283.5;
constexpr qreal kBoxTop = 26.0;
constexpr qreal kBoxBottom = 59.5;
constexpr qreal kTitleBand = 5.8;
constexpr qreal kPanelTop = 62.0;
constexpr qreal kPanelTitleHeight = 5.5;
constexpr qreal kGroupBand = 5.0;
constexpr qreal kColumnWidth = 8.0;  // the narrow left column of each group
constexpr qreal kAmountLeft = 250.0; // the column with the amount

// The form's objects in the order the templates list them, which is the order they are read in: a
// fixed text, or the place of one of the fields the printout fills.
struct FormItem {
    QString name;
    // A fixed text: where QPainter would draw it (picture pixels), with what.
    QRectF rect;
    QString text;
    QFont font;
    QColor colour;
    int flags = 0;
    // A field the printout fills: its index 1..7, or 0 for a fixed text.
    int field = 0;
};

class Form {
public:
    explicit Form(QPainter &p) : m_p(p) {}
    // A fixed text as QPainter::drawText(rect, flags, text) would lay it out.
    void text(const QString &name, const QRectF &r, const QString &s, const QFont &f, const QColor &c,
              int flags = Qt::AlignCenter | Qt::TextWordWrap) {
        m_items.push_back({name, r, s, f, c, flags, 0});
    }
    void field(int index) {
        FormItem item;
        item.field = index;
        m_items.push_back(item);
    }
    QPainter &painter() { return m_p; }
    const std::vector<FormItem> &items() const { return m_items; }

private:
    QPainter &m_p;
    std::vector<FormItem> m_items;
};

// A note: "QEYD:" in red, then the sentence, on a pale band.
void note(Form &form, const QString &name, const QRectF &r, const QString &sentence) {
    Art::panel(form.painter(), r, NoteFill, NoteFrame, 14);
    const qreal label = 17 * kPerMm;
    form.text(name + QStringLiteral("Lead"), QRectF(r.left() + 3 * kPerMm, r.top(), label, r.height()),
              CalcFormTexts::headings().noteLead, printed(10, true), FormRed, Qt::AlignLeft | Qt::AlignVCenter);
    form.text(name, r.adjusted(label + 4 * kPerMm, 6, -3 * kPerMm, -6), sentence, printed(9.5, false, true), FormInk,
              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
}

// A framed box with a title band on top.
void titledBox(Form &form, const QString &name, const QRectF &r, const QString &title) {
    QPainter &p = form.painter();
    Art::panel(p, r, Qt::white, FormFrame, 12);
    const QRectF header(r.left() + 2, r.top() + 2, r.width() - 4, kTitleBand * kPerMm);
    Art::band(p, header, Navy);
    form.text(name, header, title, printed(10.5, true, true), Qt::white);
}

// The white cell a value is printed in, a little larger than its field.
void cell(QPainter &p, const Field &f) {
    const QRectF r = sheet(f.left - 0.6, f.top - 0.7, f.width + 1.2, f.height + 1.4);
    p.fillRect(r, CellFill);
    p.setPen(QPen(QColor(0xB4, 0xBE, 0xD2), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

// A row caption at the left of its value cell.
void caption(Form &form, const QString &name, const QRectF &r, const QString &text) {
    form.text(name, r, text, printed(8.5, false, true), FormInk, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
}

void claimedArticlesBox(Form &form) {
    titledBox(form, QStringLiteral("articlesHeading"), sheet(kLeft, kBoxTop, 63.0, kBoxBottom - kBoxTop),
              CalcFormTexts::headings().claimedArticles);
    const QRectF r = sheet(kMemo7.left - 1.0, kMemo7.top - 0.8, kMemo7.width + 2.0, kMemo7.height + 1.4);
    form.painter().fillRect(r, CellFill);
    form.field(7);
}

void answerBox(Form &form) {
    QPainter &p = form.painter();
    titledBox(form, QStringLiteral("answersHeading"), sheet(77.0, kBoxTop, 66.5, kBoxBottom - kBoxTop),
              CalcFormTexts::headings().answers);
    const QStringList &captions = CalcFormTexts::answerCaptions();
    const Field fields[] = {kMemo1, kMemo2, kMemo3, kMemo4};
    for (int i = 0; i < 4; ++i) {
        const Field &f = fields[i];
        if (i > 0) {
            p.setPen(QPen(QColor(0xDD, 0xE2, 0xEC), 2));
            const qreal y = (f.top - 1.1 - kOriginY) * kPerMm;
            p.drawLine(QPointF((79.0 - kOriginX) * kPerMm, y), QPointF((141.5 - kOriginX) * kPerMm, y));
        }
        caption(form, QStringLiteral("answerCaption%1").arg(i + 1), sheet(79.5, f.top - 1.0, 44.0, f.height + 2.0),
                captions[i]);
        cell(p, f);
        form.field(i + 1);
    }
}

void explanationBox(Form &form) {
    titledBox(form, QStringLiteral("explanationsHeading"), sheet(146.5, kBoxTop, kRight - 146.5, kBoxBottom - kBoxTop),
              CalcFormTexts::headings().explanations);
    const QStringList &captions = CalcFormTexts::answerCaptions();
    caption(form, QStringLiteral("explanationCaption1"), sheet(148.5, kMemo5.top, 18.5, kMemo5.height), captions[1]);
    cell(form.painter(), kMemo5);
    form.field(5);
    caption(form, QStringLiteral("explanationCaption2"), sheet(148.5, kMemo6.top, 18.5, kMemo6.height), captions[2]);
    cell(form.painter(), kMemo6);
    form.field(6);
}

// The persons of one group, one paragraph each with a bullet, shrunk until they fit the body.
void persons(Form &form, const QString &name, const QRectF &body, const QStringList &items) {
    QPainter &p = form.painter();
    const qreal bullet = 3.5 * kPerMm;
    for (qreal points = 9.5; points >= 6; points -= 0.25) {
        const QFont font = printed(points);
        p.setFont(font);
        const QRectF textArea = body.adjusted(bullet, 0, 0, 0);
        qreal height = 0;
        for (const QString &item : items) {
            height += p.boundingRect(textArea, Qt::TextWordWrap, item).height() + 3;
        }
        if (height <= body.height() || points <= 6) {
            qreal y = body.top() + (body.height() - height) / 2;
            for (int i = 0; i < items.size(); ++i) {
                const QRectF r(textArea.left(), y, textArea.width(), body.height());
                const qreal h = p.boundingRect(r, Qt::TextWordWrap, items[i]).height();
                form.text(QStringLiteral("%1Person%2Bullet").arg(name).arg(i + 1), QRectF(body.left(), y, bullet, h),
                          QStringLiteral("•"), font, kPanelInk, Qt::AlignLeft | Qt::AlignTop);
                form.text(QStringLiteral("%1Person%2").arg(name).arg(i + 1), r, items[i], font, kPanelInk,
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
                y += h + 3;
            }
            return;
        }
    }
}

void privilegesPanel(Form &form) {
    QPainter &p = form.painter();
    const QList<CalcFormTexts::PrivilegeGroup> &groups = CalcFormTexts::privilegeGroups();
    qreal height = kPanelTitleHeight;
    for (qreal h : kGroupHeights) {
        height += h;
    }
    const QRectF frame = sheet(kLeft, kPanelTop, kRight - kLeft, height);
    Art::panel(p, frame, kPanelFill, kPanelTitle, 10);
    const QRectF title = sheet(kLeft, kPanelTop, kRight - kLeft, kPanelTitleHeight).adjusted(2, 2, -2, 0);
    Art::band(p, title, kPanelTitle);
    form.text(QStringLiteral("privilegesHeading"), title, CalcFormTexts::headings().privileges,
              printed(10.5, true, true), Qt::white);

    qreal top = kPanelTop + kPanelTitleHeight;
    for (int i = 0; i < groups.size(); ++i) {
        const CalcFormTexts::PrivilegeGroup &g = groups[i];
        const QString name = QStringLiteral("article%1").arg(i + 1);
        const qreal groupHeight = kGroupHeights[i];
        const QRectF header = sheet(kLeft, top, kRight - kLeft, kGroupBand).adjusted(2, 0, -2, 0);
        Art::band(p, header, kPanelBand);
        form.text(name + QStringLiteral("Caption"), header.adjusted(kColumnWidth * kPerMm, 0, 0, 0), g.caption,
                  printed(9.5, true, true), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
        form.text(name + QStringLiteral("AmountHeading"), sheet(kAmountLeft, top, kRight - kAmountLeft, kGroupBand),
                  CalcFormTexts::headings().amount, printed(9.5, true, true), Qt::white);
        const QRectF body =
            sheet(kLeft, top + kGroupBand, kRight - kLeft, groupHeight - kGroupBand).adjusted(2, 0, -2, 0);
        const qreal columnRight = (kLeft + kColumnWidth - kOriginX) * kPerMm;
        const qreal amountLeft = (kAmountLeft - kOriginX) * kPerMm;
        p.fillRect(QRectF(body.left(), body.top(), columnRight - body.left(), body.height()), kPanelFill.darker(106));
        p.setPen(QPen(kPanelTitle, 2));
        p.drawLine(QPointF(columnRight, body.top()), QPointF(columnRight, body.bottom()));
        p.drawLine(QPointF(amountLeft, body.top()), QPointF(amountLeft, body.bottom()));
        persons(form, name,
                QRectF(columnRight + 2.5 * kPerMm, body.top() + 4, amountLeft - columnRight - 5 * kPerMm,
                       body.height() - 8),
                g.persons);
        form.text(name + QStringLiteral("Amount"),
                  QRectF(amountLeft, body.top(), body.right() - amountLeft, body.height()), g.amount, printed(14, true),
                  kAmount);
        top += groupHeight;
    }
}

// The picture's graphics, and the form's objects in reading order.
QImage paintForm(std::vector<FormItem> &items) {
    QImage image = Art::canvas(kWidth, kHeight, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), Qt::white);
    Form form(p);
    note(form, QStringLiteral("topNote"), sheet(kLeft, 5.0, kRight - kLeft, 18.5), CalcFormTexts::topNote());
    claimedArticlesBox(form);
    answerBox(form);
    explanationBox(form);
    privilegesPanel(form);
    note(form, QStringLiteral("bottomNote"), sheet(kLeft, 191.5, kRight - kLeft, 13.5), CalcFormTexts::bottomNote());
    p.end();
    items = form.items();
    return image;
}

// Where a fixed text's lines stand, as QPainter::drawText(rect, flags, text) places them: broken at
// word boundaries within the rectangle's width when it wraps, each line set on a whole pixel below the
// one before with the font's leading between, the block aligned in the rectangle.
struct LaidText {
    QRectF block; ///< picture pixels: the lines' extent, placed in the rectangle
    qreal pitch;  ///< from one line's top to the next one's
    qreal height; ///< of one line, ascent and descent
    int lines;
};

LaidText layOut(const FormItem &item) {
    QTextLayout layout(item.text, item.font);
    QTextOption option;
    option.setWrapMode((item.flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const qreal leading = QFontMetricsF(item.font).leading();
    qreal height = -leading;
    qreal width = 0;
    std::vector<qreal> tops;
    LaidText laid{};
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth((item.flags & Qt::TextWordWrap) ? item.rect.width() : 1e7);
        height += leading;
        height = std::ceil(height);
        tops.push_back(height);
        height += line.height();
        laid.height = line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    laid.lines = int(tops.size());
    laid.pitch = tops.size() > 1 ? tops[1] - tops[0] : laid.height;
    qreal top = item.rect.top();
    if (item.flags & Qt::AlignVCenter) {
        top += (item.rect.height() - height) / 2;
    } else if (item.flags & Qt::AlignBottom) {
        top += item.rect.height() - height;
    }
    laid.block = QRectF(item.rect.left(), top, item.rect.width(), height);
    return laid;
}

QString number(qreal value, int decimals = 3) {
    QString s = QString::number(value, 'f', decimals);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) {
        s.chop(1);
    }
    return s;
}

// From the picture's pixels to the sheet's millimetres.
qreal mmX(qreal px) {
    return px / kPerMm + kOriginX;
}
qreal mmY(qreal px) {
    return px / kPerMm + kOriginY;
}

void writeFrame(QXmlStreamWriter &xml, const QRectF &mm) {
    xml.writeAttribute(QStringLiteral("left"), number(mm.left()));
    xml.writeAttribute(QStringLiteral("top"), number(mm.top()));
    xml.writeAttribute(QStringLiteral("width"), number(mm.width()));
    xml.writeAttribute(QStringLiteral("height"), number(mm.height()));
}

// A fixed text as a text field that draws it where the picture did.
void writeFixedText(QXmlStreamWriter &xml, const FormItem &item) {
    const LaidText laid = layOut(item);
    // The font's size in points as the picture drew it: a whole number of the picture's pixels.
    const qreal pixels = item.font.pixelSize();
    xml.writeStartElement(QStringLiteral("memo"));
    xml.writeAttribute(QStringLiteral("name"), item.name);
    xml.writeAttribute(QStringLiteral("label"), QStringLiteral("true"));
    // A little room below, so that rounding never leaves the last line outside its frame.
    writeFrame(xml, QRectF(mmX(laid.block.left()), mmY(laid.block.top()), laid.block.width() / kPerMm,
                           laid.block.height() / kPerMm + 0.5));
    xml.writeAttribute(QStringLiteral("font"), item.font.families().value(0));
    xml.writeAttribute(QStringLiteral("size"), number(pixels / kPerMm * 72 / 25.4));
    if (item.font.bold()) {
        xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
    }
    if (item.font.italic()) {
        xml.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
    }
    xml.writeAttribute(QStringLiteral("colour"), item.colour.name());
    if (laid.lines > 1) {
        // Designer pixels are 1/96 inch.
        const qreal extraMm = (laid.pitch - laid.height) / kPerMm;
        xml.writeAttribute(QStringLiteral("line-spacing"), number(extraMm * 96 / 25.4));
    }
    xml.writeAttribute(QStringLiteral("align"), (item.flags & Qt::AlignHCenter) ? QStringLiteral("center")
                                                : (item.flags & Qt::AlignRight) ? QStringLiteral("right")
                                                                                : QStringLiteral("left"));
    xml.writeAttribute(QStringLiteral("wrap"),
                       (item.flags & Qt::TextWordWrap) ? QStringLiteral("true") : QStringLiteral("false"));
    xml.writeAttribute(QStringLiteral("clip"), QStringLiteral("false"));
    xml.writeCharacters(item.text);
    xml.writeEndElement();
}

// The fields the printout fills, as the calculator's window shows them.
struct FilledField {
    Field frame;
    QString caption;
    const QStringList &fonts;
    qreal size;
    const char *align;
    bool wrap;
    qreal gapX, gapY;
    qreal charSpacing, lineSpacing;
    const char *text;
};

FilledField filledField(int index) {
    const QStringList &answers = CalcFormTexts::answerCaptions();
    const QStringList &explanations = CalcFormTexts::explanationCaptions();
    switch (index) {
    case 1:
        return {kMemo1, answers[0], Fonts::TahomaNarrow, 9, "right", false, 0.3, 0.2, 0, 0, "0,00"};
    case 2:
        return {kMemo2, answers[1], Fonts::TahomaNarrow, 9, "right", false, 0.3, 0.2, 0, 0, "0,00"};
    case 3:
        return {kMemo3, answers[2], Fonts::TahomaNarrow, 9, "right", false, 0.3, 0.2, 0, 0, "0,00"};
    case 4:
        return {kMemo4, answers[3], Fonts::TahomaNarrow, 9, "right", false, 0.3, 0.2, 0, 0, "0,00"};
    case 5:
        return {kMemo5, explanations[0], Fonts::TahomaNarrow, 9, "left", true, 1.0, 0.2, 0, 0, ""};
    case 6:
        return {kMemo6, explanations[1], Fonts::TahomaNarrow, 9, "left", true, 1.0, 0.2, 0, 0, ""};
    default:
        return {kMemo7, CalcFormTexts::claimedArticlesCaption(), Fonts::Arial, 12, "left", true, 0.5, 0, 1, 5, ""};
    }
}

void writeFilledField(QXmlStreamWriter &xml, int index) {
    const FilledField f = filledField(index);
    xml.writeStartElement(QStringLiteral("memo"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("memo%1").arg(index));
    xml.writeAttribute(QStringLiteral("caption"), f.caption);
    writeFrame(xml, QRectF(f.frame.left, f.frame.top, f.frame.width, f.frame.height));
    xml.writeAttribute(QStringLiteral("font"), f.fonts.join(QStringLiteral(", ")));
    xml.writeAttribute(QStringLiteral("size"), number(f.size));
    xml.writeAttribute(QStringLiteral("colour"), QStringLiteral("#000000"));
    if (f.charSpacing > 0) {
        xml.writeAttribute(QStringLiteral("char-spacing"), number(f.charSpacing));
    }
    if (f.lineSpacing > 0) {
        xml.writeAttribute(QStringLiteral("line-spacing"), number(f.lineSpacing));
    }
    xml.writeAttribute(QStringLiteral("align"), QLatin1String(f.align));
    xml.writeAttribute(QStringLiteral("wrap"), f.wrap ? QStringLiteral("true") : QStringLiteral("false"));
    xml.writeAttribute(QStringLiteral("clip"), QStringLiteral("true"));
    xml.writeAttribute(QStringLiteral("gap-x"), number(f.gapX));
    xml.writeAttribute(QStringLiteral("gap-y"), number(f.gapY));
    xml.writeAttribute(QStringLiteral("shrink-to"), QStringLiteral("6"));
    xml.writeCharacters(QString::fromUtf8(f.text));
    xml.writeEndElement();
}

bool writeTemplate(const QString &dir, const QString &file, bool privileged, const std::vector<FormItem> &items) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeComment(
        QStringLiteral(" Karvenik print template: the calculation form, %1. Written by the build (tools/artwork, "
                       "set \"report\"). One A4 landscape sheet without margins; the form's picture, which holds "
                       "its graphics, fills 204 mm of height from 8.0 / 3.5 mm; every word of the form is a text "
                       "field over it, listed in reading order. The fields memo1 to memo%2 are filled by name by "
                       "the calculator's printout; a value too wide for its field is printed smaller, down to 6 pt, "
                       "and the printout refuses one that does not fit even so. Their captions name them in the "
                       "text and CSV exports; the fixed texts (label) are the form's own. ")
            .arg(privileged ? QStringLiteral("with privileges (memo1 to memo7)")
                            : QStringLiteral("without privileges (memo1 to memo6)"))
            .arg(privileged ? 7 : 6));
    xml.writeStartElement(QStringLiteral("karvenik-report"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("title"), kTitle);
    xml.writeAttribute(QStringLiteral("paper"), QStringLiteral("9"));
    xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("landscape"));
    xml.writeAttribute(QStringLiteral("width"), QStringLiteral("297"));
    xml.writeAttribute(QStringLiteral("height"), QStringLiteral("210"));
    for (const char *margin : {"margin-left", "margin-top", "margin-right", "margin-bottom"}) {
        xml.writeAttribute(QLatin1String(margin), QStringLiteral("0"));
    }
    xml.writeEmptyElement(QStringLiteral("picture"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture1"));
    xml.writeAttribute(QStringLiteral("file"), kPictureFile);
    writeFrame(xml, QRectF(kOriginX, kOriginY, 297.0, 204.0));
    xml.writeAttribute(QStringLiteral("keep-aspect"), QStringLiteral("true"));
    xml.writeAttribute(QStringLiteral("anchor"), QStringLiteral("top-left"));
    for (const FormItem &item : items) {
        if (item.field == 0) {
            writeFixedText(xml, item);
        } else if (item.field < 7 || privileged) {
            writeFilledField(xml, item.field);
        }
    }
    xml.writeEndElement(); // page
    xml.writeEndElement(); // karvenik-report
    xml.writeEndDocument();
    QFile f(QDir(dir).filePath(file));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size() || !f.flush()) {
        std::fprintf(stderr, "karvenik-art: cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

bool paintReport(const QString &dir) {
    std::vector<FormItem> items;
    const QImage picture = paintForm(items);
    return Art::save(picture, dir, kPictureFile) && writeTemplate(dir, QStringLiteral("calc1.fr3"), false, items) &&
           writeTemplate(dir, QStringLiteral("calc2.fr3"), true, items);
}

const ArtSet registration("report", paintReport);

} // namespace
