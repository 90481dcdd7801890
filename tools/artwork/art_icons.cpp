// The application icon in the sizes of the desktop's icon theme and as a scalable picture, for the
// package: hicolor/<n>x<n>/apps/karvenik.png and hicolor/scalable/apps/karvenik.svg. Each size is
// painted at that size rather than scaled down from the largest, so its lines stay sharp.
#include "tools/artwork/ArtKit.h"

#include <QDir>
#include <QSvgGenerator>
#include <cstdio>

namespace {

const int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool paintIcons(const QString &dir) {
    for (const int size : IconSizes) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        if (!QDir(dir).mkpath(folder)) {
            std::fprintf(stderr, "karvenik-art: cannot create %s in %s\n", qPrintable(folder), qPrintable(dir));
            return false;
        }
        QImage image = Art::canvas(size, size, true);
        QPainter p(&image);
        p.scale(qreal(size) / Art::AppIconSize, qreal(size) / Art::AppIconSize);
        Art::appIcon(p);
        p.end();
        if (!Art::save(image, QDir(dir).filePath(folder), QStringLiteral("karvenik.png"))) {
            return false;
        }
    }
    const QString folder = QStringLiteral("hicolor/scalable/apps");
    if (!QDir(dir).mkpath(folder)) {
        std::fprintf(stderr, "karvenik-art: cannot create %s in %s\n", qPrintable(folder), qPrintable(dir));
        return false;
    }
    QSvgGenerator svg;
    svg.setFileName(QDir(dir).filePath(folder + QStringLiteral("/karvenik.svg")));
    svg.setSize(QSize(Art::AppIconSize, Art::AppIconSize));
    svg.setViewBox(QRect(0, 0, Art::AppIconSize, Art::AppIconSize));
    svg.setTitle(QStringLiteral("Karvenik"));
    svg.setDescription(QStringLiteral("Karvenik: əmək qanunvericiliyi"));
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "karvenik-art: cannot write %s\n", qPrintable(svg.fileName()));
        return false;
    }
    Art::appIcon(p);
    return p.end();
}

const ArtSet registration("icons", paintIcons);

} // namespace
