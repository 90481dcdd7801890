#include "viewer/core/LinkRules.h"

#include "shell/core/TextCut.h"
#include "viewer/core/DocumentAddress.h"

LinkRules::Target LinkRules::targetOf(const QUrl &url) {
    if (DocumentAddress::isDocumentAddress(url)) {
        return Target::ThisView;
    }
    if (url.isLocalFile()) {
        return Target::LocalFile;
    }
    const QString scheme = url.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty()) {
        return Target::SystemBrowser;
    }
    if (scheme == u"mailto" && !url.path().isEmpty()) {
        return Target::SystemBrowser;
    }
    return Target::Nowhere;
}

QString LinkRules::shownAddress(const QUrl &url, int limit) {
    // Control characters and line breaks would let an address hide its real end in the question.
    QString shown = url.toDisplayString(QUrl::RemovePassword);
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            c = QChar(0xFFFD);
        }
    }
    // Both ends and the ellipsis within the limit.
    return CutText(shown, limit, {.head = (limit - 3) / 2, .tail = (limit - 3) / 2, .mark = u" … "});
}
