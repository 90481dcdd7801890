// The section screens' pictures: the maker's logo, and the backgrounds: product title, logo box, framed navigation
// area, framed list area with a coloured band along its top (under the header label) and one at its bottom right
// carrying the section's name, and a footer line.
#include "tools/artwork/ArtKit.h"

#include <QFontMetricsF>
#include <algorithm>

namespace {

using namespace Art::Palette;

struct ScreenPicture {
    const char *file;
    QRect list; ///< the list box(es) the picture frames
    QColor topBand;
    QColor bottomBand;
    QString sectionName;
};

QImage screenBackground(const ScreenPicture &s) {
    QImage image = Art::canvas(1018, 718, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Art::gradient(p, Art::area(image), QColor(0xE9, 0xEC, 0xF5), QColor(0xC9, 0xCF, 0xE3));

    // Title strip: the tool icons stand on its left, the product title on its right.
    Art::gradient(p, QRectF(0, 0, 1018, 88), Navy, Purple);
    Art::text(p, QRectF(520, 10, 478, 44), QStringLiteral("KARVENİK"), Art::sans(34, true), Qt::white,
              Qt::AlignRight | Qt::AlignVCenter);
    Art::text(p, QRectF(420, 50, 578, 28), QStringLiteral("Əmək qanunvericiliyi üzrə elektron məlumat sistemi"),
              Art::sans(16, false, true), QColor(0xFF, 0xF7, 0x1D), Qt::AlignRight | Qt::AlignVCenter);

    // Logo box above the navigation panel.
    Art::panel(p, QRectF(22, 104, 300, 124), Qt::white, Lavender, 8);
    Art::emblem(p, QRectF(38, 120, 90, 90), Purple);
    Art::text(p, QRectF(138, 118, 176, 96), QStringLiteral("Əmək\nqanunvericiliyi\nməlumat sistemi"),
              Art::sans(17, true), Purple, Qt::AlignLeft | Qt::AlignVCenter);

    // Navigation area framed around the panel (22,243, 300 x 413).
    Art::panel(p, QRectF(16, 237, 312, 425), QColor(0xF0, 0xF0, 0xF0), Lavender, 6);

    // List area: frame, top band under the header, white field, bottom band with the section's name.
    const QRectF list = s.list;
    const QFont nameFont = Art::sans(14, true);
    const qreal bandWidth =
        std::max(list.width() * 0.58, QFontMetricsF(nameFont).horizontalAdvance(s.sectionName) + 40);
    const QRectF bottomBand(list.right() - bandWidth, list.bottom() + 4, bandWidth, 28);
    const QRectF frame(list.left() - 8, 92, list.width() + 16, bottomBand.bottom() + 5 - 92);
    Art::panel(p, frame, Qt::white, Lavender, 6);
    Art::band(p, QRectF(list.left() - 4, 95, list.width() + 8, list.top() - 97), s.topBand);
    p.fillRect(list, Qt::white);
    Art::band(p, bottomBand, s.bottomBand);
    Art::text(p, bottomBand.adjusted(8, 0, -10, 0), s.sectionName, nameFont, Qt::white,
              Qt::AlignRight | Qt::AlignVCenter);

    // Footer line; the developer logo stands on its right.
    p.setPen(QPen(Purple, 2));
    p.drawLine(QPointF(16, 666), QPointF(1002, 666));
    Art::text(p, QRectF(22, 674, 600, 30), QStringLiteral("Nümunə məlumatlarla göstəriş nüsxəsi"), Art::sans(12),
              Purple, Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

// The maker's logo in the section screens' corner.
QImage developerLogo() {
    QImage image = Art::canvas(103, 33, true);
    QPainter p(&image);
    Art::makerLogo(p, QRectF(2, 3, 99, 27), Purple);
    return image;
}

bool paintCatalogue(const QString &dir) {
    const ScreenPicture screens[] = {
        {"menu1.jpg", QRect(360, 128, 640, 483), SectionGreen, SectionBlue, QStringLiteral("ƏMƏK MƏCƏLLƏSİ")},
        {"menu2.jpg", QRect(364, 141, 639, 481), SectionBlue, SectionRed,
         QStringLiteral("NAZİRLƏR KABİNETİNİN QƏRARLARI")},
        {"menu3.jpg", QRect(360, 128, 600, 497), SectionRed, SectionGreen,
         QStringLiteral("DİGƏR NORMATİV VƏ DİREKTİV SƏNƏDLƏR")},
    };
    for (const ScreenPicture &s : screens) {
        if (!Art::save(screenBackground(s), dir, QLatin1String(s.file))) {
            return false;
        }
    }
    return Art::save(developerLogo(), dir, QStringLiteral("developer_logo.png"));
}

const ArtSet registration("catalogue", paintCatalogue);

} // namespace
