#pragma once

#include <QWebEngineUrlRequestInterceptor>

/// Keeps the viewer's pages off the network and out of the file system: every request for anything but
/// a document address (answered from the document tree) or data the page carries itself is blocked, so
/// a page that refers to a picture or script on the web shows without it.
class LocalOnlyRequests : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    /// True for addresses a page may load: document addresses and the engine's own inline schemes.
    static bool allowed(const QUrl &url);

    /// Requests blocked in this process so far.
    static int blockedCount();
};
