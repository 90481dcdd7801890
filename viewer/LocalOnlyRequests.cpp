#include "LocalOnlyRequests.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {
int blocked = 0;
}

bool LocalOnlyRequests::allowed(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isLocalFile() || scheme == u"data" || scheme == u"blob" || scheme == u"about" || scheme == u"qrc";
}

void LocalOnlyRequests::interceptRequest(QWebEngineUrlRequestInfo &info) {
    if (!allowed(info.requestUrl())) {
        ++blocked;
        info.block(true);
    }
}

int LocalOnlyRequests::blockedCount() {
    return blocked;
}

QWebEngineProfile *LocalOnlyRequests::profile() {
    // One profile for every viewer of the run, owned by the application: the engine keeps a profile's
    // state until the application ends, and the next viewer starts faster on a warm one.
    static QWebEngineProfile *shared = [] {
        auto *p = new QWebEngineProfile(QCoreApplication::instance()); // no storage name: memory only
        p->setUrlRequestInterceptor(new LocalOnlyRequests(p));
        p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        p->settings()->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        p->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        return p;
    }();
    return shared;
}
