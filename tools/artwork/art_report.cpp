// The calculation printout's background picture: the fixed parts of the one-page form around the seven
// text fields of the print templates. The picture is 2124 x 1556 pixels and is printed with its
// proportions kept from 8.0 mm / 3.5 mm of the A4 landscape sheet, 204 mm high, so every box below is
// laid out in millimetres of the sheet and placed around the field it frames.
#include "calc/core/CalcFormTexts.h"
#include "tools/artwork/ArtKit.h"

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

// A rectangle given in millimetres of the sheet, in the picture's pixels.
QRectF sheet(qreal left, qreal top, qreal width, qreal height) {
    return QRectF((left - kOriginX) * kPerMm, (top - kOriginY) * kPerMm, width * kPerMm, height * kPerMm);
}

// A font whose size is given in points as printed.
QFont printed(qreal points, bool bold = false, bool italic = false) {
    return Art::sans(points * 25.4 / 72 * kPerMm, bold, italic);
}

// The text fields of the templates (left, top, width, height in mm): the boxes are drawn around them.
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

// A note: "QEYD:" in red, then the sentence, on a pale band.
void note(QPainter &p, const QRectF &r, const QString &sentence) {
    Art::panel(p, r, NoteFill, NoteFrame, 14);
    const qreal label = 17 * kPerMm;
    Art::text(p, QRectF(r.left() + 3 * kPerMm, r.top(), label, r.height()), CalcFormTexts::headings().noteLead,
              printed(10, true), FormRed, Qt::AlignLeft | Qt::AlignVCenter);
    Art::text(p, r.adjusted(label + 4 * kPerMm, 6, -3 * kPerMm, -6), sentence, printed(9.5, false, true), FormInk,
              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
}

// A framed box with a title band on top.
void titledBox(QPainter &p, const QRectF &r, const QString &title) {
    Art::panel(p, r, Qt::white, FormFrame, 12);
    const QRectF header(r.left() + 2, r.top() + 2, r.width() - 4, kTitleBand * kPerMm);
    Art::band(p, header, Navy);
    Art::text(p, header, title, printed(10.5, true, true), Qt::white);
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
void caption(QPainter &p, const QRectF &r, const QString &text) {
    Art::text(p, r, text, printed(8.5, false, true), FormInk, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
}

void claimedArticlesBox(QPainter &p) {
    titledBox(p, sheet(kLeft, kBoxTop, 63.0, kBoxBottom - kBoxTop), QStringLiteral("GÜZƏŞT MADDƏSİ"));
    const QRectF r = sheet(kMemo7.left - 1.0, kMemo7.top - 0.8, kMemo7.width + 2.0, kMemo7.height + 1.4);
    p.fillRect(r, CellFill);
}

void answerBox(QPainter &p) {
    titledBox(p, sheet(77.0, kBoxTop, 66.5, kBoxBottom - kBoxTop), CalcFormTexts::headings().answers);
    const QStringList &captions = CalcFormTexts::answerCaptions();
    const Field fields[] = {kMemo1, kMemo2, kMemo3, kMemo4};
    for (int i = 0; i < 4; ++i) {
        const Field &f = fields[i];
        if (i > 0) {
            p.setPen(QPen(QColor(0xDD, 0xE2, 0xEC), 2));
            const qreal y = (f.top - 1.1 - kOriginY) * kPerMm;
            p.drawLine(QPointF((79.0 - kOriginX) * kPerMm, y), QPointF((141.5 - kOriginX) * kPerMm, y));
        }
        caption(p, sheet(79.5, f.top - 1.0, 44.0, f.height + 2.0), captions[i]);
        cell(p, f);
    }
}

void explanationBox(QPainter &p) {
    titledBox(p, sheet(146.5, kBoxTop, kRight - 146.5, kBoxBottom - kBoxTop), CalcFormTexts::headings().explanations);
    const QStringList &captions = CalcFormTexts::answerCaptions();
    caption(p, sheet(148.5, kMemo5.top, 18.5, kMemo5.height), captions[1]);
    caption(p, sheet(148.5, kMemo6.top, 18.5, kMemo6.height), captions[2]);
    cell(p, kMemo5);
    cell(p, kMemo6);
}

// The persons of one group, one paragraph each with a bullet, shrunk until they fit the body.
void persons(QPainter &p, const QRectF &body, const QStringList &items) {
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
            for (const QString &item : items) {
                const QRectF r(textArea.left(), y, textArea.width(), body.height());
                const qreal h = p.boundingRect(r, Qt::TextWordWrap, item).height();
                Art::text(p, QRectF(body.left(), y, bullet, h), QStringLiteral("•"), font, kPanelInk,
                          Qt::AlignLeft | Qt::AlignTop);
                Art::text(p, r, item, font, kPanelInk, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
                y += h + 3;
            }
            return;
        }
    }
}

void privilegesPanel(QPainter &p) {
    const QList<CalcFormTexts::PrivilegeGroup> &groups = CalcFormTexts::privilegeGroups();
    qreal height = kPanelTitleHeight;
    for (qreal h : kGroupHeights) {
        height += h;
    }
    const QRectF frame = sheet(kLeft, kPanelTop, kRight - kLeft, height);
    Art::panel(p, frame, kPanelFill, kPanelTitle, 10);
    const QRectF title = sheet(kLeft, kPanelTop, kRight - kLeft, kPanelTitleHeight).adjusted(2, 2, -2, 0);
    Art::band(p, title, kPanelTitle);
    Art::text(p, title, CalcFormTexts::headings().privileges, printed(10.5, true, true), Qt::white);

    qreal top = kPanelTop + kPanelTitleHeight;
    for (int i = 0; i < groups.size(); ++i) {
        const CalcFormTexts::PrivilegeGroup &g = groups[i];
        const qreal groupHeight = kGroupHeights[i];
        const QRectF header = sheet(kLeft, top, kRight - kLeft, kGroupBand).adjusted(2, 0, -2, 0);
        Art::band(p, header, kPanelBand);
        Art::text(p, header.adjusted(kColumnWidth * kPerMm, 0, 0, 0), g.caption, printed(9.5, true, true), Qt::white,
                  Qt::AlignLeft | Qt::AlignVCenter);
        Art::text(p, sheet(kAmountLeft, top, kRight - kAmountLeft, kGroupBand), CalcFormTexts::headings().amount,
                  printed(9.5, true, true), Qt::white);
        const QRectF body =
            sheet(kLeft, top + kGroupBand, kRight - kLeft, groupHeight - kGroupBand).adjusted(2, 0, -2, 0);
        const qreal columnRight = (kLeft + kColumnWidth - kOriginX) * kPerMm;
        const qreal amountLeft = (kAmountLeft - kOriginX) * kPerMm;
        p.fillRect(QRectF(body.left(), body.top(), columnRight - body.left(), body.height()), kPanelFill.darker(106));
        p.setPen(QPen(kPanelTitle, 2));
        p.drawLine(QPointF(columnRight, body.top()), QPointF(columnRight, body.bottom()));
        p.drawLine(QPointF(amountLeft, body.top()), QPointF(amountLeft, body.bottom()));
        persons(p,
                QRectF(columnRight + 2.5 * kPerMm, body.top() + 4, amountLeft - columnRight - 5 * kPerMm,
                       body.height() - 8),
                g.persons);
        Art::text(p, QRectF(amountLeft, body.top(), body.right() - amountLeft, body.height()), g.amount,
                  printed(14, true), kAmount);
        top += groupHeight;
    }
}

QImage form() {
    QImage image = Art::canvas(kWidth, kHeight, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), Qt::white);
    note(p, sheet(kLeft, 5.0, kRight - kLeft, 18.5), CalcFormTexts::topNote());
    claimedArticlesBox(p);
    answerBox(p);
    explanationBox(p);
    privilegesPanel(p);
    note(p, sheet(kLeft, 191.5, kRight - kLeft, 13.5), CalcFormTexts::bottomNote());
    return image;
}

bool paintReport(const QString &dir) {
    return Art::save(form(), dir, QStringLiteral("calc_form.jpg"));
}

const ArtSet registration("report", paintReport);

} // namespace
