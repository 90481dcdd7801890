#include "DocumentPage.h"

#include "LocalOnlyRequests.h"
#include "PageFinder.h"

#include <QDesktopServices>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// A link the user follows starts its navigation well within this time of the click or key.
constexpr qint64 UserActionWindowMs = 1500;

DocumentPage::ExternalOpener &externalOpener() {
    static DocumentPage::ExternalOpener opener;
    return opener;
}

void openExternally(const QUrl &url) {
    if (externalOpener()) {
        externalOpener()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

// A page asked for by a link that opens a new window (target="_blank"): it is never shown; the
// first address it is sent to goes to the viewer's page or to the system's browser.
class LinkCatcher : public QWebEnginePage {
public:
    LinkCatcher(QWebEngineProfile *profile, DocumentPage *owner) : QWebEnginePage(profile, owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override {
        switch (DocumentPage::targetOf(url)) {
        case DocumentPage::LinkTarget::ThisView:
            m_owner->load(url);
            break;
        case DocumentPage::LinkTarget::SystemBrowser:
            if (m_owner->followsUserAction()) {
                openExternally(url);
            }
            break;
        case DocumentPage::LinkTarget::Nowhere:
            break;
        }
        deleteLater();
        return false;
    }

private:
    DocumentPage *m_owner;
};

} // namespace

DocumentPage::DocumentPage(QObject *parent) : QWebEnginePage(LocalOnlyRequests::profile(), parent) {
    // Find in page works in the program's own script world, out of reach of the page's scripts.
    QWebEngineScript find;
    find.setName(QStringLiteral("karvenik-find"));
    find.setSourceCode(PageFinder::pageScript());
    find.setWorldId(QWebEngineScript::ApplicationWorld);
    find.setInjectionPoint(QWebEngineScript::DocumentReady);
    find.setRunsOnSubFrames(false);
    scripts().insert(find);
}

void DocumentPage::noteUserAction() {
    m_sinceUserAction.start();
}

bool DocumentPage::followsUserAction() const {
    return m_sinceUserAction.isValid() && m_sinceUserAction.elapsed() < UserActionWindowMs;
}

void DocumentPage::setExternalOpener(ExternalOpener opener) {
    externalOpener() = std::move(opener);
}

DocumentPage::LinkTarget DocumentPage::targetOf(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    if (url.isLocalFile()) {
        return LinkTarget::ThisView;
    }
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"ftp") {
        return LinkTarget::SystemBrowser;
    }
    return LinkTarget::Nowhere;
}

bool DocumentPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    const LinkTarget target = targetOf(url);
    if (target == LinkTarget::ThisView) {
        return true;
    }
    // The engine's own pages (the error page of a missing file, about:blank) load as they are.
    if (type != NavigationTypeLinkClicked || !isMainFrame) {
        return LocalOnlyRequests::allowed(url);
    }
    if (target == LinkTarget::SystemBrowser && followsUserAction()) {
        openExternally(url);
    }
    return false;
}

QWebEnginePage *DocumentPage::createWindow(WebWindowType) {
    return new LinkCatcher(profile(), this);
}
