#include "viewer/DocumentSchemeHandler.h"

#include "platform/RegularFile.h"
#include "shell/core/TreeLayout.h"
#include "viewer/core/DocumentAddress.h"
#include "viewer/core/OwnPages.h"

#include <QBuffer>
#include <QByteArray>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

// The engine must know the scheme before the application object is made, in the program and in every
// test that opens a viewer alike; a static object of this file, which the viewer always links, does it
// before main() runs.
struct SchemeRegistration {
    SchemeRegistration() {
        QWebEngineUrlScheme scheme(DocumentAddress::Scheme);
        // A path and no host, like file addresses, so a page's relative links resolve as between files
        // and `..` never climbs above the file system's root. Not a local scheme: a page here gets no
        // access to local files, and every address it asks for is answered by the handler.
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
};
const SchemeRegistration registration;

void replyWith(QWebEngineUrlRequestJob *job, const QByteArray &type, const QByteArray &body) {
    auto *buffer = new QBuffer(job);
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(type, buffer);
}

void replyOwnPage(QWebEngineUrlRequestJob *job, OwnPages::Kind kind, const QString &address, qint64 bytes = 0) {
    replyWith(job, QByteArrayLiteral("text/html;charset=utf-8"), OwnPages::html(kind, address, bytes));
}

} // namespace

void DocumentSchemeHandler::useTree(const QString &appDir) {
    if (appDir == m_appDir && !m_appDir.isEmpty()) {
        return; // resolved once: the program folder does not change while the program runs
    }
    m_appDir = appDir;
    m_tree = DocumentTree(appDir + TreeLayout::treeFolder);
}

QByteArray DocumentSchemeHandler::contentType(const QString &file) {
    const QString lower = file.toLower();
    if (lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html"))) {
        return QByteArrayLiteral("text/html");
    }
    return QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toLatin1();
}

void DocumentSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job) {
    const QString path = DocumentAddress::toPath(job->requestUrl());
    if (path.isEmpty()) {
        // An address with a host (a share of the network) names nothing in the tree.
        replyOwnPage(job, OwnPages::Kind::Outside, job->requestUrl().toDisplayString());
        return;
    }
    const DocumentTree::Lookup found = m_tree.lookup(path);
    switch (found.verdict) {
    case DocumentTree::Verdict::Page: {
        // Checked again on the open file: a FIFO put in the page's place since the lookup would hold
        // the program on its open, a larger file would be read whole.
        OpenedRegularFile opened = OpenRegularFile(found.file, DocumentTree::MaxPageBytes);
        switch (opened.outcome) {
        case RegularFileOutcome::Done:
            opened.file->setParent(job);
            job->reply(contentType(found.file), opened.file.release());
            return;
        case RegularFileOutcome::TooLarge:
            replyOwnPage(job, OwnPages::Kind::TooLarge, path, opened.size);
            return;
        case RegularFileOutcome::CannotOpen:
        case RegularFileOutcome::NotRegular:
            replyOwnPage(job, OwnPages::Kind::Missing, path);
            return;
        }
        return;
    }
    case DocumentTree::Verdict::Outside:
        replyOwnPage(job, OwnPages::Kind::Outside, path);
        return;
    case DocumentTree::Verdict::TooLarge:
        replyOwnPage(job, OwnPages::Kind::TooLarge, path, found.size);
        return;
    case DocumentTree::Verdict::Missing:
    case DocumentTree::Verdict::NotAPage:
        replyOwnPage(job, OwnPages::Kind::Missing, path);
        return;
    }
}
