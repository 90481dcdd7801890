/*
 * Writes the question asked before a link leaves the program. The host is first decoded to its
 * readable form and its letters' script decides which spelling is shown; the address line and both
 * warnings use that same choice, so they name the host alike.
 */
#include "viewer/core/LinkQuestion.h"

#include "shell/core/TextCut.h"

namespace {

// Control characters and format characters (right-to-left overrides) in a shown text.
QString withoutHiddenCharacters(QString text) {
    // One character replaces one, so the length stays the same and the cut made afterwards still
    // counts correctly.
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            c = QChar(0xFFFD);
        }
    }
    return text;
}

} // namespace

bool LinkQuestion::needsAsciiHost(const QString &host) {
    // Goes by whole code points, so a letter outside the basic plane is judged by its own script
    // and not as two surrogates.
    for (const char32_t c : host.toUcs4()) {
        switch (QChar::script(c)) {
        case QChar::Script_Latin:
        case QChar::Script_Common:    // digits, '.', '-'
        case QChar::Script_Inherited: // combining marks over Latin letters
            continue;
        default:
            return true;
        }
    }
    return false;
}

QString LinkQuestion::shownHost(const QUrl &url) {
    // Qt decodes a punycode host only under the top-level domains it lists (not .az, but .com, where
    // Cyrillic can spell a Latin name); the host's script decides here.
    const QString ascii = url.host(QUrl::EncodeUnicode);
    const QString readable = QUrl::fromAce(ascii.toLatin1(), QUrl::IgnoreIDNWhitelist);
    return needsAsciiHost(readable) ? ascii : readable;
}

QString LinkQuestion::shownAddress(const QUrl &url, int limit) {
    QString shown;
    if (url.host().isEmpty()) {
        shown = url.toDisplayString(QUrl::RemovePassword);
    } else {
        shown = url.scheme() + QStringLiteral("://");
        if (!url.userName().isEmpty()) {
            shown += url.userName() + u'@';
        }
        shown += shownHost(url);
        // QUrl gives -1 when the address names no port.
        if (url.port() >= 0) {
            shown += u':' + QString::number(url.port());
        }
        shown += url.toDisplayString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    }
    // Both ends and the ellipsis within the limit.
    return CutText(withoutHiddenCharacters(shown), limit,
                   {.head = (limit - 3) / 2, .tail = (limit - 3) / 2, .mark = u" … "});
}

QString LinkQuestion::text(const QUrl &url) {
    QString question = QStringLiteral("Bu keçid sistemin veb-brauzerində açılsın?\n\n%1").arg(shownAddress(url));
    const QString host = shownHost(url);
    if (!url.userName().isEmpty()) {
        const QString user =
            CutText(withoutHiddenCharacters(url.userName()), 80, {.head = 38, .tail = 38, .mark = u" … "});
        // Both values go into one arg call, so a "%2" inside the user name is not filled in as a
        // place marker.
        question += QStringLiteral("\n\nDiqqət: ünvanda “@” işarəsindən əvvəlki “%1” saytın adı deyil, istifadəçi "
                                   "adıdır. Keçid “%2” saytına aparır.")
                        .arg(user, host);
    }
    // A plain Latin host also equals its ASCII form, so the decoded name is tested too:
    // "e-qanun.az" gets no warning, a host decoding to Cyrillic does.
    if (!url.host().isEmpty() && host == url.host(QUrl::EncodeUnicode) &&
        needsAsciiHost(QUrl::fromAce(host.toLatin1(), QUrl::IgnoreIDNWhitelist))) {
        question += QStringLiteral("\n\nDiqqət: saytın adında latın əlifbasından olmayan hərflər var (onlar tanış "
                                   "bir adı başqa hərflərlə yaza bilər); ad ASCII yazılışında göstərilir: “%1”.")
                        .arg(host);
    }
    return question;
}
