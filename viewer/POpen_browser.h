#pragma once

#include "shell/KarvenikWindow.h"
#include "shell/core/WheelSteps.h"
#include "viewer/core/DocumentPlace.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class DocumentPage;
class LoadNotice;
class FindDialog;
class GoToArticleBox;
class PageFinder;
class PrintHandler;
class QLabel;
class QToolBar;
class QToolButton;
class QWebEngineView;
class QWidget;

/// TFOpen_browser: shows one page of the document tree, read from NavState while it is created, with
/// print preview, printing with and without the dialog, and find in the page.
class TFOpen_browser : public KarvenikWindow {
    Q_OBJECT
public:
    explicit TFOpen_browser(QWidget *parent = nullptr);
    ~TFOpen_browser() override;

    /// Where the page shown stands in the collection; empty for a page outside it.
    DocumentPlace documentPlace() const;
    /// The page's title: its own, else the catalogue's, else its file's name.
    QString documentTitle() const;

    /// What the page's context menu does.
    void copySelection();
    /// Copies the selection with a line that names its source: the document's title and the article
    /// it lies in ("— Əmək Məcəlləsi, Maddə 115"), as plain text and as HTML.
    void copyWithSource();
    void selectAll();
    /// Opens "Maddəyə keç" over the page (Ctrl+G).
    void goToArticle();
    bool hasSelection() const;
    bool hasPage() const { return !m_requested.isEmpty(); }
    bool pageLoaded() const;

    void ToolButton1Click();
    void ToolButton3Click();
    void ToolButton2Click();
    void ToolButton6Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeByKey() override;

private:
    void FormCreate();
    void buildToolBar();
    void addShortcuts();
    void zoomBy(int steps);
    void zoomNormal();
    void stepFind(bool back);
    void openArticleBox(Qt::FocusReason reason);
    void nameUntitledPage(bool ok);
    void stopLoading();
    void showPageMenu(const QPoint &at);
    void sayWhereTheHitIs();

    QWebEngineView *WebBrowser1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    DocumentPage *m_page = nullptr;
    PrintHandler *m_print = nullptr;
    PageFinder *m_finder = nullptr;
    FindDialog *m_findDialog = nullptr;
    GoToArticleBox *m_articleBox = nullptr;
    LoadNotice *m_loadNotice = nullptr;
    QPointer<QMenu> m_pageMenu;
    QTimer m_slowLoad; // runs while a page loads, until it is slow
    QUrl m_requested;
    QString m_treeDir; // the document tree's folder, when a page was asked for
    WheelSteps m_wheel;
};
