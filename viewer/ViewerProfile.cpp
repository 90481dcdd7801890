#include "viewer/ViewerProfile.h"

#include "viewer/DocumentSchemeHandler.h"
#include "viewer/LocalOnlyRequests.h"
#include "viewer/core/DocumentAddress.h"

#include <QCoreApplication>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {

// Switches of the engine, read when it starts: WebRTC may not send over UDP unless through a proxy,
// which the viewer never has (its packets do not pass the request filter), and the engine makes no
// requests of its own in the background. Added to what the environment already asks for; set before
// main() runs, so that no engine object can start the engine without them.
struct EngineSwitches {
    EngineSwitches() {
        static const char *const switches[] = {
            "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
            "--disable-background-networking",
        };
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        for (const char *s : switches) {
            if (!flags.contains(s)) {
                flags += (flags.isEmpty() ? "" : " ") + QByteArray(s);
            }
        }
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        // A screen reader reads the page only through the engine's accessibility tree. On Linux the
        // engine of Qt 6.4 builds that tree only when this is set, and then only while an assistive
        // technology is active (Qt's accessibility is on): without one, the page costs nothing more.
        // A value the environment gives ("0") is kept.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")) {
            qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
        }
    }
};
const EngineSwitches switches;

DocumentSchemeHandler *handler = nullptr;

// The program's own scripts, put into every page of the profile. They run in the program's own script
// world, out of reach of the page's scripts, and run while the page's own scripts are off.
struct OwnScript {
    const char *name;
    const char *resource;
    QWebEngineScript::InjectionPoint when;
    bool runsOnSubFrames;
};
constexpr OwnScript OwnScripts[] = {
    // long pages laid out near the screen only, in every frame
    {"karvenik-layout", ":/viewer/PageLayout.js", QWebEngineScript::DocumentCreation, true},
    // find in page, in the top page only
    {"karvenik-find", ":/viewer/PageFind.js", QWebEngineScript::DocumentReady, false},
    // links to local files, in every frame
    {"karvenik-local-links", ":/viewer/LocalLinks.js", QWebEngineScript::DocumentReady, true},
};

QString resourceText(const QString &name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void addOwnScripts(QWebEngineProfile *p) {
    for (const OwnScript &own : OwnScripts) {
        QWebEngineScript script;
        script.setName(QString::fromLatin1(own.name));
        script.setSourceCode(resourceText(QString::fromLatin1(own.resource)));
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setInjectionPoint(own.when);
        script.setRunsOnSubFrames(own.runsOnSubFrames);
        p->scripts()->insert(script);
    }
}

QWebEngineProfile *makeProfile() {
    auto *p = new QWebEngineProfile(QCoreApplication::instance()); // no storage name: memory only
    p->setUrlRequestInterceptor(new LocalOnlyRequests(p));
    handler = new DocumentSchemeHandler(p);
    p->installUrlSchemeHandler(DocumentAddress::Scheme, handler);
    p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    p->setSpellCheckEnabled(false);
    QWebEngineSettings *s = p->settings();
    // Legal texts need no scripts of their own, and a page without them shows exactly the text the
    // search reads from its file; with them off, a page can neither reach for files or the network nor
    // trap the user in dialogs or busy loops.
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    s->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
    // The engine's own error pages are English; the handler answers with the program's own pages, and
    // a frame whose request is blocked stays empty.
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // The rule of the search's reading too: a page that declares no code page is UTF-8.
    s->setDefaultTextEncoding(QStringLiteral("utf-8"));
    addOwnScripts(p);
    return p;
}

} // namespace

QWebEngineProfile *ViewerProfile::shared() {
    // One profile for every viewer of the run, owned by the application: the engine keeps a profile's
    // state until the application ends, and the next viewer starts faster on a warm one.
    static QWebEngineProfile *profile = makeProfile();
    return profile;
}

DocumentSchemeHandler &ViewerProfile::documents() {
    shared();
    return *handler;
}
