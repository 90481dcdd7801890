#pragma once

#include <QWebEnginePage>

/// The page of the viewer. It shows only the document tree: links within the tree open in the same
/// view, a link to a local file outside it shows the program's own page saying so, and a link to the
/// web goes to the system's browser only when the user clicked it and then agreed to a question that
/// shows the address. Nothing it shows comes from elsewhere (ViewerProfile).
class DocumentPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit DocumentPage(QObject *parent = nullptr);

    /// Dialogs a page's script may open (alert, confirm, prompt) per page shown; the rest are refused
    /// without a word, so that a page cannot keep the user from its window. Page scripts are off in the
    /// viewer, so this only holds should they ever be turned on.
    static constexpr int ScriptDialogsPerPage = 3;

    /// Follows a link the user clicked, once the engine has left the navigation that asked for it (the
    /// question before the system's browser runs modally): a page of the tree or a local file opens in
    /// this view by the tree's rule, a web address in the system's browser if the user agrees, and
    /// anything else goes nowhere.
    void followLink(const QUrl &url);

    /// Loads the document again: the last one shown when the program's own page stands in its place
    /// (its renderer stopped), otherwise the page as it is.
    void reloadDocument();

    /// Ends a page the user stopped whose renderer is still busy with it (laying out a huge or hostile
    /// page does not stop with the load): the renderer is let go with the page, and the program's own
    /// page says the page was stopped. F5 tries the document again.
    void dropBusyPage();

    /// What the program's find script says on the console once it is in a page (PageFind.js).
    static constexpr char FindReady[] = "karvenik-find-ready";
    /// What it says before that, followed by a piece of the page's text, when the program asked for the
    /// text before the page came: "karvenik-find-text", a line feed, the number of the piece's first
    /// segment (followed by " end" in the last piece), a line feed, the breaks, a line feed, the heading
    /// levels, a line feed, the text.
    static constexpr char FindText[] = "karvenik-find-text";

Q_SIGNALS:
    /// The program's find script is in the page just loaded, whose text is all there: find need not wait
    /// for the end of the load, which for a long page comes after the engine has laid it out.
    void findReady();
    /// The program's find script has read a piece of the page's text as the page arrived, the segments
    /// from `first` on (in the shape of PageFind.js's collect(): the text nodes joined by U+0000; for each,
    /// what lies before it, '0' nothing, '1' a block's edge, '2' a line break; and the level of the
    /// heading it stands in, '0' for none); `last` in the last piece. A piece from 0 starts the text anew.
    void findText(int first, bool last, const QString &text, const QString &breaks, const QString &levels);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl &origin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue,
                          QString *result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    void offerToSystemBrowser(const QUrl &url);
    bool takeScriptDialog();
    void onRenderProcessTerminated(RenderProcessTerminationStatus status);

    int m_scriptDialogs = 0;
    bool m_dropping = false; // the renderer is let go on purpose: no word of a stopped process
    QUrl m_lastDocument;
};
