/*
 * Blocks each request whose address allowed() refuses and counts it in one total shared by all
 * instances in the process.
 */
#include "viewer/LocalOnlyRequests.h"

#include "viewer/core/DocumentAddress.h"

namespace {
int blocked = 0;
}

bool LocalOnlyRequests::allowed(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return DocumentAddress::isDocumentAddress(url) || scheme == u"data" || scheme == u"blob" || scheme == u"about";
}

void LocalOnlyRequests::interceptRequest(QWebEngineUrlRequestInfo &info) {
    // An allowed request is left untouched and goes on as usual.
    if (!allowed(info.requestUrl())) {
        ++blocked;
        info.block(true);
    }
}

int LocalOnlyRequests::blockedCount() {
    return blocked;
}
