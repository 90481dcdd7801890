#pragma once

#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

/// Keeps the viewer's pages off the network: every request for anything but a local file or data the
/// page carries itself is blocked, so a page that refers to a picture or script on the web shows
/// without it.
class LocalOnlyRequests : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    /// True for addresses a page may load: local files and the engine's own inline schemes.
    static bool allowed(const QUrl &url);

    /// The profile of the viewer's pages, kept in memory only and with this interceptor on it.
    static QWebEngineProfile *profile();

    /// Requests blocked in this process so far.
    static int blockedCount();
};
