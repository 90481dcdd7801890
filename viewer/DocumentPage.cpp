#include "viewer/DocumentPage.h"

#include "shell/Dialogs.h"
#include "shell/core/TextCut.h"
#include "viewer/LocalOnlyRequests.h"
#include "viewer/ViewerProfile.h"
#include "viewer/ViewerTexts.h"
#include "viewer/core/DocumentAddress.h"
#include "viewer/core/LinkQuestion.h"
#include "viewer/core/LinkRules.h"
#include "viewer/core/OwnPages.h"

#include <QDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

QWidget *windowOf(QWebEnginePage *page) {
    QWidget *view = QWebEngineView::forPage(page);
    return view ? view->window() : nullptr;
}

// A page asked for by a link that opens a new window (target="_blank"): it is never shown; the first
// address it is sent to goes to the viewer's page, or to the system's browser once the user agrees.
class LinkCatcher : public QWebEnginePage {
public:
    LinkCatcher(QWebEngineProfile *profile, DocumentPage *owner) : QWebEnginePage(profile, owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override {
        m_owner->followLink(url);
        deleteLater();
        return false;
    }

private:
    DocumentPage *m_owner;
};

} // namespace

DocumentPage::DocumentPage(QObject *parent) : QWebEnginePage(ViewerProfile::shared(), parent) {
    connect(this, &QWebEnginePage::loadStarted, this, [this] { m_scriptDialogs = 0; });
    connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (DocumentAddress::isDocumentAddress(url)) {
            m_lastDocument = url;
        }
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this,
            [this](RenderProcessTerminationStatus status, int) { onRenderProcessTerminated(status); });
}

void DocumentPage::followLink(const QUrl &url) {
    QTimer::singleShot(0, this, [this, url] {
        switch (LinkRules::targetOf(url)) {
        case LinkRules::Target::ThisView:
            load(url);
            return;
        case LinkRules::Target::LocalFile:
            // The same file through the tree's rule: shown when it is a page of the tree, otherwise the
            // program's own page says that it lies outside the collection.
            load(DocumentAddress::fromPath(url.toLocalFile()));
            return;
        case LinkRules::Target::SystemBrowser:
            offerToSystemBrowser(url);
            return;
        case LinkRules::Target::Nowhere:
            return;
        }
    });
}

void DocumentPage::offerToSystemBrowser(const QUrl &url) {
    if (!Dialogs::current().question(windowOf(this), LinkQuestion::text(url))) {
        return;
    }
    Dialogs::current().openInBrowser(url);
}

void DocumentPage::reloadDocument() {
    if (!DocumentAddress::isDocumentAddress(url()) && m_lastDocument.isValid()) {
        load(m_lastDocument);
    } else {
        triggerAction(Reload);
    }
}

bool DocumentPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
    const LinkRules::Target target = LinkRules::targetOf(url);
    if (target == LinkRules::Target::ThisView) {
        const QString path = DocumentAddress::toPath(url);
        if (isMainFrame && path.contains(QLatin1Char('\\'))) {
            // A link written with backslashes, as pages made on Windows have them: shown under its
            // cleaned address, so that its own relative links resolve from its folder.
            const QUrl cleaned = DocumentAddress::fromPath(QDir::cleanPath(QString(path).replace(u'\\', u'/')));
            QTimer::singleShot(0, this, [this, cleaned] { load(cleaned); });
            return false;
        }
        return true; // the document tree's handler decides what a document address shows
    }
    if (!isMainFrame) {
        // A frame shows only what the request filter lets through: the tree and inline data.
        return LocalOnlyRequests::allowed(url);
    }
    if (type != NavigationTypeLinkClicked) {
        // The viewer's own loads (setHtml) and the engine's about:blank; a page's own redirect to a
        // file or to the web goes nowhere.
        return target == LinkRules::Target::Nowhere && LocalOnlyRequests::allowed(url);
    }
    followLink(url);
    return false;
}

QWebEnginePage *DocumentPage::createWindow(WebWindowType) {
    return new LinkCatcher(profile(), this);
}

bool DocumentPage::takeScriptDialog() {
    return m_scriptDialogs++ < ScriptDialogsPerPage;
}

void DocumentPage::javaScriptAlert(const QUrl &, const QString &msg) {
    if (takeScriptDialog()) {
        Dialogs::current().message(windowOf(this), CutText(msg, ViewerTexts::ScriptDialogTextLength));
    }
}

bool DocumentPage::javaScriptConfirm(const QUrl &, const QString &msg) {
    return takeScriptDialog() &&
           Dialogs::current().question(windowOf(this), CutText(msg, ViewerTexts::ScriptDialogTextLength));
}

bool DocumentPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) {
    return false; // a page has nothing to ask the user for
}

void DocumentPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int,
                                            const QString &) {
    // A page's own scripts are off, so what comes is the program's; nothing of it is printed.
    if (level != InfoMessageLevel) {
        return;
    }
    if (message == QLatin1String(FindReady)) {
        Q_EMIT findReady();
        return;
    }
    static const QString textHead = QLatin1String(FindText) + u'\n';
    if (message.startsWith(textHead)) {
        const qsizetype firstEnd = message.indexOf(u'\n', textHead.size());
        const qsizetype breaksEnd = firstEnd < 0 ? -1 : message.indexOf(u'\n', firstEnd + 1);
        const qsizetype levelsEnd = breaksEnd < 0 ? -1 : message.indexOf(u'\n', breaksEnd + 1);
        if (levelsEnd < 0) {
            return;
        }
        QStringView head = QStringView(message).sliced(textHead.size(), firstEnd - textHead.size());
        static const QString lastMark = QStringLiteral(" end");
        const bool last = head.endsWith(lastMark);
        if (last) {
            head.chop(lastMark.size());
        }
        bool number = false;
        const int first = head.toInt(&number);
        if (number && first >= 0) {
            Q_EMIT findText(first, last, message.sliced(levelsEnd + 1),
                            message.sliced(firstEnd + 1, breaksEnd - firstEnd - 1),
                            message.sliced(breaksEnd + 1, levelsEnd - breaksEnd - 1));
        }
    }
}

void DocumentPage::dropBusyPage() {
    const QString address = DocumentAddress::toPath(requestedUrl());
    m_dropping = true;
    // A page the user does not see can be discarded, and discarding a page ends its renderer; the
    // program's own page then comes in a new one.
    setVisible(false);
    setLifecycleState(LifecycleState::Discarded);
    setHtml(QString::fromUtf8(OwnPages::html(OwnPages::Kind::Cancelled, address)));
    setVisible(true);
    m_dropping = false;
}

void DocumentPage::onRenderProcessTerminated(RenderProcessTerminationStatus status) {
    if (status == NormalTerminationStatus || m_dropping) {
        return;
    }
    // The page is gone with its process; the view gets the program's own page in a new one, once the
    // engine has finished with the old.
    const QString address = DocumentAddress::toPath(requestedUrl());
    QTimer::singleShot(
        0, this, [this, address] { setHtml(QString::fromUtf8(OwnPages::html(OwnPages::Kind::Stopped, address))); });
}
