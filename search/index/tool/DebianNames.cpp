/*
 * Checks a collection's name and edition and returns an Azerbaijani sentence for the first rule
 * broken, or an empty string when none is. Both checks test emptiness and length before they look
 * at single characters, so the later steps can read the first one, and both scan the characters
 * with a shared helper. No state is kept, so the two can be called in any order.
 */
#include "search/index/tool/DebianNames.h"

#include <algorithm>
#include <cstring>

namespace DebianNames {

namespace {

constexpr qsizetype kMaxLength = 64;

bool isLowerAlnum(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool isAlnum(QChar c) {
    return isLowerAlnum(c) || (c >= u'A' && c <= u'Z');
}

bool allOf(QStringView text, const char *others, bool (*letter)(QChar)) {
    return std::all_of(text.begin(), text.end(), [&](QChar c) {
        // The bound of 128 must come before the narrowing to char: without it U+012B would be cut
        // to 0x2B and pass as '+'.
        return letter(c) || (c.unicode() < 128 && std::strchr(others, char(c.unicode())));
    });
}

} // namespace

QString NameProblem(const QString &name) {
    if (name.isEmpty()) {
        return QStringLiteral("ad boşdur");
    }
    if (name.size() > kMaxLength) {
        return QStringLiteral("%1 adı %2 simvoldan uzundur").arg(name).arg(kMaxLength);
    }
    if (!isLowerAlnum(name.front())) {
        return QStringLiteral("%1 adı kiçik latın hərfi (a-z) və ya rəqəmlə başlamalıdır").arg(name);
    }
    if (!allOf(name, "+-.", isLowerAlnum)) {
        return QStringLiteral(
                   "%1 adında yalnız kiçik latın hərfləri (a-z), rəqəmlər, '+', '-' və '.' ola bilər (Debian "
                   "paket adı kimi)")
            .arg(name);
    }
    return {};
}

QString EditionProblem(const QString &edition) {
    if (edition.isEmpty()) {
        return QStringLiteral("nəşr boşdur");
    }
    if (edition.size() > kMaxLength) {
        return QStringLiteral("%1 nəşri %2 simvoldan uzundur").arg(edition).arg(kMaxLength);
    }
    if (edition.contains(u':')) {
        return QStringLiteral("%1 nəşrində \"N:\" hissəsi (epoch) var; nəşr epoch hissəsi olmayan Debian versiyasıdır")
            .arg(edition);
    }
    // The last dash splits the edition: "2024-06-1" has the upstream part "2024-06" and the
    // revision "1". Without a dash the whole text is upstream. "-1" leaves upstream empty and
    // fails the digit test, and "1-" leaves the revision empty and fails the last test.
    const qsizetype dash = edition.lastIndexOf(u'-');
    const QStringView upstream = dash < 0 ? QStringView(edition) : QStringView(edition).left(dash);
    const QStringView revision = dash < 0 ? QStringView() : QStringView(edition).mid(dash + 1);
    if (upstream.isEmpty() || !(upstream.front() >= u'0' && upstream.front() <= u'9')) {
        return QStringLiteral("%1 nəşri rəqəmlə başlamalıdır (Debian versiyası kimi)").arg(edition);
    }
    if (!allOf(upstream, ".+~-", isAlnum)) {
        return QStringLiteral("%1 nəşrində yalnız latın hərfləri, rəqəmlər və '.', '+', '~', '-' ola bilər (Debian "
                              "versiyası kimi)")
            .arg(edition);
    }
    if (dash >= 0 && (revision.isEmpty() || !allOf(revision, ".+~", isAlnum))) {
        return QStringLiteral("%1 nəşrinin son '-' işarəsindən sonrakı hissəsi (Debian reviziyası) boşdur və ya "
                              "latın hərflərindən, rəqəmlərdən və '.', '+', '~' işarələrindən başqa simvol saxlayır")
            .arg(edition);
    }
    return {};
}

} // namespace DebianNames
