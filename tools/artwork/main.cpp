// karvenik-art [--scale 2] <set> <dir>: paints one set of the program's pictures into dir, at their own
// size or, with --scale 2, the "@2x" pictures for sharper screens.
#include "shell/fonts/DesignFonts.h"
#include "tools/artwork/ArtKit.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--scale") &&
        (args[2] == QLatin1String("1") || args[2] == QLatin1String("2"))) {
        Art::setScale(args[2].toInt());
        args.remove(1, 2);
    }
    if (args.size() != 3 || !ArtSet::all().count(args[1])) {
        std::fprintf(stderr, "usage: karvenik-art [--scale 2] <set> <dir>; sets:");
        for (const auto &[name, painter] : ArtSet::all()) {
            std::fprintf(stderr, " %s", qPrintable(name));
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    // A missing family would be replaced by whatever fontconfig finds, and the pictures would differ.
    const QStringList missing = Fonts::missingStandIns();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "karvenik-art: fonts are not installed: %s\n",
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    if (!QDir().mkpath(args[2])) {
        std::fprintf(stderr, "karvenik-art: cannot create %s\n", qPrintable(args[2]));
        return 1;
    }
    return ArtSet::all().at(args[1])(args[2]) ? 0 : 1;
}
