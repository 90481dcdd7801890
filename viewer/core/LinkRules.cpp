/*
 * Sorts an address by its scheme, the program's own first. A web address needs a host and a mailto
 * address a path, so a bare "mailto:" goes nowhere.
 */
#include "viewer/core/LinkRules.h"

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
