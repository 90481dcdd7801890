// The salary calculator's pictures: its two backgrounds (privileges panel blue or grey, everything else
// the same), the printer picture and the window icon. The backgrounds carry every static caption of the
// window; the boxes are placed so that the window's controls fall into them.
#include "calc/core/CalcFormTexts.h"
#include "tools/artwork/ArtKit.h"

#include <QPainterPath>

namespace {

using namespace Art::Palette;

const QColor kBlue(0x1F, 0x5F, 0xB4);

// The privileges panel's colours: blue while privileges may be claimed, grey while they may not.
struct PanelLook {
    QColor fill;
    QColor band;
    QColor title;
    QColor ink;
    QColor amount;
};
const PanelLook kBluePanel{QColor(0xD8, 0xE7, 0xFA), QColor(0x1F, 0x4F, 0x96), QColor(0x14, 0x38, 0x72),
                           QColor(0x10, 0x20, 0x40), QColor(0x12, 0x3F, 0x8A)};
const PanelLook kGreyPanel{QColor(0xE4, 0xE4, 0xE4), QColor(0x8E, 0x8E, 0x8E), QColor(0x7A, 0x7A, 0x7A),
                           QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80)};

// Where each article group stands on the window: its header band's top and the bottom of its body.
struct GroupPlace {
    int bandTop;
    int bottom;
};
constexpr GroupPlace kGroupPlaces[] = {{200, 384}, {384, 441}, {441, 606}, {606, 662}};

constexpr int kBandHeight = 20;
constexpr int kPanelLeft = 10;
constexpr int kPanelRight = 1008;
constexpr int kColumnRight = 60; // the narrow column where the group's check box stands
constexpr int kAmountLeft = 878; // the column with the amount

// A note: "QEYD:" in red, then the sentence, on a pale band.
void note(QPainter &p, const QRectF &r, const QString &sentence) {
    Art::panel(p, r, NoteFill, NoteFrame, 6);
    Art::text(p, QRectF(r.left() + 8, r.top(), 52, r.height()), CalcFormTexts::headings().noteLead, Art::sans(13, true),
              FormRed, Qt::AlignLeft | Qt::AlignVCenter);
    Art::text(p, r.adjusted(62, 3, -8, -3), sentence, Art::sans(11.5, false, true), FormInk,
              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
}

// A framed box with a title band on top.
void titledBox(QPainter &p, const QRectF &r, const QString &title) {
    Art::panel(p, r, Qt::white, FormFrame, 5);
    Art::band(p, QRectF(r.left() + 1, r.top() + 1, r.width() - 2, 21), Navy);
    Art::text(p, QRectF(r.left(), r.top() + 1, r.width(), 21), title, Art::sans(13, true), Qt::white);
}

// Rows of a box: a caption on the left, a white cell on the right framed for a value.
void row(QPainter &p, const QRectF &caption, const QRectF &cell, const QString &text) {
    p.fillRect(cell, CellFill);
    p.setPen(QPen(QColor(0xC4, 0xCC, 0xDC), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cell);
    Art::text(p, caption, text, Art::sans(10.5), FormInk, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
}

// The persons of one group, one paragraph each with a bullet, shrunk until they fit the body.
void persons(QPainter &p, const QRectF &body, const QStringList &items, const QColor &ink) {
    for (qreal size = 12.5; size >= 8; size -= 0.5) {
        const QFont font = Art::sans(size);
        p.setFont(font);
        qreal height = 0;
        for (const QString &item : items) {
            height += p.boundingRect(body.adjusted(14, 0, 0, 0), Qt::TextWordWrap, item).height() + 2;
        }
        if (height <= body.height() || size <= 8) {
            qreal y = body.top() + (body.height() - height) / 2;
            for (const QString &item : items) {
                const QRectF r(body.left() + 14, y, body.width() - 14, body.height());
                const qreal h = p.boundingRect(r, Qt::TextWordWrap, item).height();
                Art::text(p, QRectF(body.left(), y, 14, h), QStringLiteral("•"), font, ink,
                          Qt::AlignLeft | Qt::AlignTop);
                Art::text(p, r, item, font, ink, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
                y += h + 2;
            }
            return;
        }
    }
}

void privilegesPanel(QPainter &p, const PanelLook &look) {
    const QRectF frame(kPanelLeft, 180, kPanelRight - kPanelLeft, 482);
    Art::panel(p, frame, look.fill, look.title, 4);
    Art::band(p, QRectF(kPanelLeft + 1, 181, frame.width() - 2, 19), look.title);
    Art::text(p, QRectF(kPanelLeft, 181, frame.width(), 19), CalcFormTexts::headings().privileges, Art::sans(13, true),
              Qt::white);
    const QList<CalcFormTexts::PrivilegeGroup> &groups = CalcFormTexts::privilegeGroups();
    for (int i = 0; i < groups.size(); ++i) {
        const CalcFormTexts::PrivilegeGroup &g = groups[i];
        const GroupPlace place = kGroupPlaces[i];
        const QRectF header(kPanelLeft + 1, place.bandTop, frame.width() - 2, kBandHeight);
        Art::band(p, header, look.band);
        Art::text(p, QRectF(kAmountLeft, place.bandTop, kPanelRight - kAmountLeft, kBandHeight),
                  CalcFormTexts::headings().amount, Art::sans(12, true), Qt::white);
        const QRectF body(kPanelLeft + 1, place.bandTop + kBandHeight, frame.width() - 2,
                          place.bottom - place.bandTop - kBandHeight);
        p.setPen(QPen(look.title, 1));
        p.drawLine(QPointF(kColumnRight, body.top()), QPointF(kColumnRight, body.bottom()));
        p.drawLine(QPointF(kAmountLeft, body.top()), QPointF(kAmountLeft, body.bottom()));
        p.fillRect(QRectF(body.left(), body.top(), kColumnRight - body.left(), body.height()), look.fill.darker(106));
        persons(p, QRectF(kColumnRight + 8, body.top() + 2, kAmountLeft - kColumnRight - 16, body.height() - 4),
                g.persons, look.ink);
        Art::text(p, QRectF(kAmountLeft, body.top(), kPanelRight - kAmountLeft, body.height()), g.amount,
                  Art::sans(20, true), look.amount);
    }
}

QImage background(const PanelLook &look) {
    QImage image = Art::canvas(1018, 714, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Art::gradient(p, Art::area(image), QColor(0xEE, 0xF1, 0xF7), QColor(0xD8, 0xDE, 0xEA));

    note(p, QRectF(10, 4, 852, 50), CalcFormTexts::topNote());

    // Minimum wage: caption above the box (884,27) and its check box (978,26).
    Art::panel(p, QRectF(870, 4, 138, 50), Qt::white, FormFrame, 5);
    Art::text(p, QRectF(870, 5, 138, 20), QStringLiteral("Minimum əmək haqqı"), Art::sans(10.5, true), FormInk,
              Qt::AlignCenter);

    // Calculation box: the blue band behind the two radio buttons, the salary box and button below.
    Art::panel(p, QRectF(10, 58, 234, 118), Qt::white, FormFrame, 5);
    Art::band(p, QRectF(12, 60, 230, 58), kBlue);

    // CAVAB: four rows whose value cells hold the result labels (right edge 484).
    titledBox(p, QRectF(250, 58, 248, 118), CalcFormTexts::headings().answers);
    const QStringList &answers = CalcFormTexts::answerCaptions();
    const int answerTops[] = {82, 105, 129, 152};
    for (int i = 0; i < 4; ++i) {
        row(p, QRectF(256, answerTops[i], 162, 23), QRectF(420, answerTops[i] + 2, 72, 19), answers[i]);
    }

    // AÇIQLAMA: two rows holding the explanations (591,85 405 x 48 and 591,139 405 x 30).
    titledBox(p, QRectF(504, 58, 504, 118), CalcFormTexts::headings().explanations);
    row(p, QRectF(509, 82, 78, 54), QRectF(588, 83, 414, 52), answers[1]);
    row(p, QRectF(509, 137, 78, 36), QRectF(588, 137, 414, 34), answers[2]);

    privilegesPanel(p, look);

    note(p, QRectF(10, 666, 930, 44), CalcFormTexts::bottomNote());
    return image;
}

QImage printer() {
    QImage image = Art::canvas(128, 128, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Paper going in at the back.
    p.setPen(QPen(QColor(0x70, 0x78, 0x88), 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(34, 10, 60, 44));
    // The body.
    QLinearGradient g(0, 44, 0, 98);
    g.setColorAt(0, QColor(0x5A, 0x6B, 0x8C));
    g.setColorAt(1, QColor(0x2C, 0x36, 0x4E));
    p.setPen(QPen(QColor(0x1C, 0x22, 0x30), 3));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(8, 44, 112, 54), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6C, 0xE0, 0x6C));
    p.drawEllipse(QRectF(98, 56, 10, 10));
    // The printed page coming out at the front, with lines of text.
    p.setPen(QPen(QColor(0x70, 0x78, 0x88), 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(30, 78, 68, 42));
    p.setPen(QPen(QColor(0x24, 0x5E, 0xB0), 4, Qt::SolidLine, Qt::RoundCap));
    for (int y : {90, 100, 110}) {
        p.drawLine(QPointF(40, y), QPointF(y == 110 ? 70 : 88, y));
    }
    return image;
}

QImage windowIcon() {
    QImage image = Art::canvas(64, 64, true);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, QColor(0x3C, 0x82, 0xE0));
    g.setColorAt(1, Navy);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(10, 3, 44, 58), 6, 6);
    p.setBrush(QColor(0xD8, 0xF0, 0xD0));
    p.drawRect(QRectF(16, 9, 32, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            p.drawRoundedRect(QRectF(16 + c * 11, 26 + r * 11, 8, 8), 2, 2);
        }
    }
    return image;
}

bool paintCalc(const QString &dir) {
    return Art::save(background(kBluePanel), dir, QStringLiteral("background_privileged.jpg")) &&
           Art::save(background(kGreyPanel), dir, QStringLiteral("background_plain.jpg")) &&
           Art::save(printer(), dir, QStringLiteral("printer.png")) &&
           Art::save(windowIcon(), dir, QStringLiteral("calc_icon.png"));
}

const ArtSet registration("calc", paintCalc);

} // namespace
