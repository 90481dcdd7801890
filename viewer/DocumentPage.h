#pragma once

#include <QElapsedTimer>
#include <QWebEnginePage>
#include <functional>

/// The page of the viewer: follows links within the document tree in the same view and hands links to
/// the web to the system's browser. Nothing it shows comes from the network (LocalOnlyRequests).
class DocumentPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit DocumentPage(QObject *parent = nullptr);

    /// Where a link leads: shown here, handed to the system's browser, or nowhere.
    enum class LinkTarget { ThisView, SystemBrowser, Nowhere };
    static LinkTarget targetOf(const QUrl &url);

    /// The user has just clicked or pressed a key in the page. Only a link followed right after that
    /// goes to the system's browser: a page's own script cannot send the user to the web.
    void noteUserAction();
    bool followsUserAction() const;

    /// Tests see the links handed out instead of a browser starting.
    using ExternalOpener = std::function<void(const QUrl &)>;
    static void setExternalOpener(ExternalOpener opener);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    QElapsedTimer m_sinceUserAction;
};
