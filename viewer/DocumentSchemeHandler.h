#pragma once

#include "catalogue/core/DocumentTree.h"

#include <QWebEngineUrlSchemeHandler>

/// Answers every request of the viewer's pages for a document address (DocumentAddress): a page of the
/// document tree with its own bytes, anything else with the program's own page (OwnPages) and never a
/// byte of a file outside the tree. The scheme is registered with the engine before the application
/// object exists (DocumentSchemeHandler.cpp).
class DocumentSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    /// The tree the pages are answered from: the program's `file` folder under `appDir`, resolved the
    /// first time it is asked for and kept. Every viewer names its tree when it is created.
    void useTree(const QString &appDir);

    void requestStarted(QWebEngineUrlRequestJob *job) override;

    /// The content type of a page of the tree by its name; HTML carries no charset, so the page's own
    /// `<meta charset>` decides and UTF-8 is the rule without one.
    static QByteArray contentType(const QString &file);

private:
    QString m_appDir;
    DocumentTree m_tree;
};
