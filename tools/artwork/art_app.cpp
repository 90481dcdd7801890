// The program's own pictures: the main window's background, About, Contact, maker info, the window icon.
#include "tools/artwork/ArtKit.h"

#include <QPainterPath>

namespace {

using namespace Art::Palette;

// A coloured tile with a white rim, where a section entry stands.
void tile(QPainter &p, const QRectF &r, const QColor &colour) {
    // Save and restore keep the pen and brush set here from reaching the caller's later drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow goes down first so that the tile covers all but its right and lower edges. It
    // extends 5 and 6 beyond `r`, and the rim, 3 wide and centred on the edge, 1.5.
    p.drawRoundedRect(r.translated(5, 6), 18, 18);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.setBrush(g);
    p.drawRoundedRect(r, 18, 18);
    p.restore();
}

// Paints in fixed picture coordinates, back to front: the page gradient first, then the title
// band, tiles, lines and footer over it. The positions depend on each other, so moving one element
// means checking its neighbours.
QImage mainBackground() {
    QImage image = Art::canvas(1024, 718, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Art::gradient(p, Art::area(image), QColor(0xE9, 0xEC, 0xF5), QColor(0xC9, 0xCF, 0xE3));
    // Title band.
    Art::gradient(p, QRectF(0, 0, 1024, 96), Navy, Purple);
    // 14 above, 68 high and 14 below make up the band's 96, so the emblem stands centred in it.
    Art::emblem(p, QRectF(24, 14, 68, 68), Qt::white);
    Art::text(p, QRectF(110, 10, 880, 48), QStringLiteral("KARVENİK"), Art::sans(38, true), Qt::white,
              Qt::AlignLeft | Qt::AlignVCenter);
    Art::text(p, QRectF(112, 54, 880, 30), QStringLiteral("Əmək qanunvericiliyi üzrə elektron məlumat sistemi"),
              Art::sans(18, false, true), QColor(0xFF, 0xF7, 0x1D), Qt::AlignLeft | Qt::AlignVCenter);
    // The three section areas: top, left, right. The top one starts below the row of tool icons
    // (116 to 161), so that no icon stands on its corner.
    tile(p, QRectF(420, 168, 200, 80), SectionGreen);
    tile(p, QRectF(266, 282, 200, 160), SectionRed);
    tile(p, QRectF(586, 300, 200, 110), SectionBlue);
    // Connecting lines between the areas.
    p.setPen(QPen(QColor(0x4B, 0x4A, 0x87, 120), 3, Qt::DotLine));
    // Both lines start at 250, just under the top tile, which ends at 248, and stop 2 above the
    // lower tiles at 282 and 300. They are given by hand and do not follow a tile that moves.
    p.drawLine(QPointF(480, 250), QPointF(420, 280));
    p.drawLine(QPointF(560, 250), QPointF(640, 298));
    Art::text(p, QRectF(0, 470, 1018, 40), QStringLiteral("Bölməni seçin"), Art::sans(20, false, true), Purple);
    // Footer with the maker's logo.
    Art::gradient(p, QRectF(0, 640, 1024, 78), Purple, Navy);
    // A height of 40 makes the disc 40 wide and starts the name at 466, leaving it 154. The logo
    // ends at 696, where the box of the small note begins.
    Art::makerLogo(p, QRectF(420, 656, 200, 40), Qt::white);
    Art::text(p, QRectF(0, 696, 1018, 20), QStringLiteral("Nümunə məlumatlarla göstəriş nüsxəsi"), Art::sans(11),
              QColor(255, 255, 255, 180));
    return image;
}

// A window-sized information picture: a title band and paragraphs.
QImage infoPage(int width, int height, const QString &title, const QStringList &lines) {
    QImage image = Art::canvas(width, height, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Art::gradient(p, Art::area(image), QColor(0xF4, 0xF5, 0xFA), QColor(0xDD, 0xE0, 0xEE));
    Art::gradient(p, QRectF(0, 0, width, 110), Navy, Purple);
    Art::emblem(p, QRectF(30, 18, 74, 74), Qt::white);
    Art::text(p, QRectF(124, 20, width - 160, 70), title, Art::sans(34, true), Qt::white,
              Qt::AlignLeft | Qt::AlignVCenter);
    // The panel ends 110 above the picture's bottom, which leaves the strip for the logo at
    // `height - 80`: in a picture 728 high, the panel ends at 618 and the logo starts at 648.
    Art::panel(p, QRectF(60, 150, width - 126, height - 260), Qt::white, QColor(0xA3, 0x9B, 0xC6), 14);
    qreal y = 180;
    for (const QString &line : lines) {
        // A leading '#' marks a heading and is cut off before drawing. An empty line counts as a
        // paragraph and only adds space.
        const bool heading = line.startsWith(QLatin1Char('#'));
        const QString s = heading ? line.mid(1) : line;
        const QFont f = heading ? Art::sans(22, true) : Art::sans(17);
        Art::text(p, QRectF(100, y, width - 200, 60), s, f, heading ? Purple : QColor(0x22, 0x22, 0x33),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
        // The step is fixed and does not measure the wrapped text: a paragraph needing more than
        // 52 would run into the next one. The six lines of the About page start at 180, 220, 272,
        // 324, 364 and 416, well inside the panel. Nothing here stops at the panel's end, so
        // longer lists need checking.
        y += heading ? 40 : 52;
    }
    Art::makerLogo(p, QRectF(60, height - 80, 200, 40), Purple);
    return image;
}

QImage makerInfo() {
    QImage image = Art::canvas(491, 321, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Art::gradient(p, Art::area(image), Navy, Purple);
    Art::makerLogo(p, QRectF(120, 40, 260, 56), Qt::white);
    // The default flags apply here: each line is centred, and the line breaks in the string are
    // kept.
    Art::text(p, QRectF(20, 120, 451, 120),
              QStringLiteral("Proqramın işləyib hazırlayanı:\nOskavel proqram təminatı qrupu\n2026"), Art::sans(20),
              Qt::white);
    Art::text(p, QRectF(20, 260, 451, 40), QStringLiteral("Bütün hüquqlar qorunur"), Art::sans(14, false, true),
              QColor(0xFF, 0xF7, 0x1D));
    return image;
}

QImage applicationIcon() {
    // The canvas has to be transparent for the area around the rounded tile to stay clear. Its
    // size equals the square appIcon() paints into, so the painter needs no scaling.
    QImage image = Art::canvas(Art::AppIconSize, Art::AppIconSize, true);
    QPainter p(&image);
    Art::appIcon(p);
    return image;
}

bool paintApp(const QString &dir) {
    const auto about = infoPage(
        1024, 728, QStringLiteral("Haqqında"),
        {QStringLiteral("#Karvenik"),
         QStringLiteral("Əmək qanunvericiliyinə dair normativ sənədlərin elektron toplusu: Əmək Məcəlləsi, Nazirlər "
                        "Kabinetinin qərarları, digər normativ və direktiv sənədlər."),
         QStringLiteral("Sənədləri başlığa və ya mətnə görə axtarmaq, çap etmək və əmək haqqını hesablamaq olar."),
         QStringLiteral("#Oskavel"),
         QStringLiteral("Oskavel hüquqi məlumat sistemləri və elektron nəşrlər hazırlayır."),
         QStringLiteral("Bu nüsxədəki sənədlər nümunədir: proqramı sınamaq üçün verilmişdir.")});
    const auto contact =
        infoPage(1024, 718, QStringLiteral("Əlaqə"),
                 {QStringLiteral("#Ünvan"), QStringLiteral("Bakı şəhəri, Nümunə küçəsi 1, AZ1000"),
                  QStringLiteral("#Telefon"), QStringLiteral("(012) 000-00-00"), QStringLiteral("#İnternet"),
                  QStringLiteral("www.oskavel.example    info@oskavel.example")});
    // The first failed save ends the chain: the pictures after it are not written, and those
    // already written stay. The result is true only when all five were saved. The icon is a PNG
    // because JPEG cannot hold its transparency.
    return Art::save(mainBackground(), dir, QStringLiteral("main.jpg")) &&
           Art::save(about, dir, QStringLiteral("about.jpg")) &&
           Art::save(contact, dir, QStringLiteral("contact.jpg")) &&
           Art::save(makerInfo(), dir, QStringLiteral("info.jpg")) &&
           Art::save(applicationIcon(), dir, QStringLiteral("karvenik.png"));
}

// Nothing refers to this object by name; its constructor does the work, so this source file has to
// be linked in for the set to exist.
const ArtSet registration("app", paintApp);

} // namespace
