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
        return letter(c) || (c.unicode() < 128 && std::strchr(others, char(c.unicode())));
    });
}

} // namespace

QString NameProblem(const QString &name) {
    if (name.isEmpty()) {
        return QStringLiteral("the name is empty");
    }
    if (name.size() > kMaxLength) {
        return QStringLiteral("the name %1 is longer than %2 characters").arg(name).arg(kMaxLength);
    }
    if (!isLowerAlnum(name.front())) {
        return QStringLiteral("the name %1 must start with a lower-case letter or a digit").arg(name);
    }
    if (!allOf(name, "+-.", isLowerAlnum)) {
        return QStringLiteral("the name %1 may hold only lower-case letters, digits, '+', '-' and '.' (a Debian "
                              "package name)")
            .arg(name);
    }
    return {};
}

QString EditionProblem(const QString &edition) {
    if (edition.isEmpty()) {
        return QStringLiteral("the edition is empty");
    }
    if (edition.size() > kMaxLength) {
        return QStringLiteral("the edition %1 is longer than %2 characters").arg(edition).arg(kMaxLength);
    }
    if (edition.contains(u':')) {
        return QStringLiteral("the edition %1 has an epoch (\"N:\"); an edition is a Debian version without one")
            .arg(edition);
    }
    const qsizetype dash = edition.lastIndexOf(u'-');
    const QStringView upstream = dash < 0 ? QStringView(edition) : QStringView(edition).left(dash);
    const QStringView revision = dash < 0 ? QStringView() : QStringView(edition).mid(dash + 1);
    if (upstream.isEmpty() || !(upstream.front() >= u'0' && upstream.front() <= u'9')) {
        return QStringLiteral("the edition %1 must start with a digit (a Debian version)").arg(edition);
    }
    if (!allOf(upstream, ".+~-", isAlnum)) {
        return QStringLiteral("the edition %1 may hold only letters, digits and '.', '+', '~', '-' (a Debian version)")
            .arg(edition);
    }
    if (dash >= 0 && (revision.isEmpty() || !allOf(revision, ".+~", isAlnum))) {
        return QStringLiteral("the edition %1 has a revision after its last '-' that is empty or holds other than "
                              "letters, digits and '.', '+', '~' (a Debian version)")
            .arg(edition);
    }
    return {};
}

} // namespace DebianNames
