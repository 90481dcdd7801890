#include "shell/fonts/DesignFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct StandIn {
    const QString &family;
    const char *package;
};

const StandIn StandIns[] = {
    {Fonts::DejaVuSans, "fonts-dejavu-core"},
    {Fonts::LiberationSans, "fonts-liberation2"},
    {Fonts::LiberationSerif, "fonts-liberation2"},
};

// Whether the font database serves `family` as itself. Being listed is not enough: Qt lists the
// generic names ("Sans Serif", "Serif", "Monospace") that fontconfig resolves to some other family.
bool servedAsItself(const QString &family) {
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        return false;
    }
    QFont font;
    font.setFamilies({family});
    return QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
}

} // namespace

bool Fonts::isInstalled(const QString &family) {
    // The answer costs a font lookup, and every window asks for the same few families.
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QString key = family.toCaseFolded();
    QMutexLocker lock(&mutex);
    const auto found = known.constFind(key);
    if (found != known.constEnd()) {
        return *found;
    }
    const bool installed = servedAsItself(family);
    known.insert(key, installed);
    return installed;
}

QString Fonts::family(const QStringList &families) {
    for (const QString &candidate : families) {
        if (isInstalled(candidate)) {
            return candidate;
        }
    }
    return DejaVuSans;
}

QFont Fonts::design(const QStringList &families, int pixelHeight, bool bold) {
    QFont font;
    font.setFamilies({family(families)});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QStringList Fonts::missingStandIns() {
    QStringList missing;
    for (const StandIn &standIn : StandIns) {
        if (!isInstalled(standIn.family)) {
            missing.append(QStringLiteral("%1 (%2)").arg(standIn.family, QLatin1String(standIn.package)));
        }
    }
    return missing;
}
