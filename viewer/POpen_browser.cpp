#include "viewer/POpen_browser.h"

#include "shell/DesignLook.h"
#include "shell/Dialogs.h"
#include "shell/SlotGuard.h"
#include "shell/core/DocumentPath.h"
#include "shell/core/HighlightRequest.h"
#include "shell/core/NavState.h"
#include "shell/core/TreeLayout.h"
#include "viewer/DocumentPage.h"
#include "viewer/DocumentSchemeHandler.h"
#include "viewer/FindDialog.h"
#include "viewer/GoToArticleBox.h"
#include "viewer/LoadNotice.h"
#include "viewer/PageFinder.h"
#include "viewer/PrintHandler.h"
#include "viewer/ViewerDesign.h"
#include "viewer/ViewerProfile.h"
#include "viewer/ViewerTexts.h"
#include "viewer/core/Citation.h"
#include "viewer/core/DocumentAddress.h"
#include "viewer/core/PrintMarks.h"
#include "viewer/core/SessionZoom.h"
#include "viewer/core/ZoomSteps.h"

#include <QChildEvent>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWheelEvent>

namespace {

// The header's boxes are measured for Tahoma; where a wider stand-in font is used, the title is
// narrowed to its box rather than cut off.
QFont FittedFont(QFont font, const QString &text, int width) {
    const int advance = QFontMetrics(font).horizontalAdvance(text);
    if (advance > width) {
        font.setStretch(qMax(50, (width - 4) * 100 / advance));
    }
    return font;
}

// The page's context menu, the program's own, top to bottom: what an entry says, what it does, and
// when it can be chosen (always, where none is given). An entry without a text is a separator.
struct PageMenuEntry {
    const char *text; ///< UTF-8
    void (TFOpen_browser::*run)();
    bool (TFOpen_browser::*available)() const;
};
constexpr PageMenuEntry PageMenu[] = {
    {"Köçür", &TFOpen_browser::copySelection, &TFOpen_browser::hasSelection},
    {"Sitatla köçür", &TFOpen_browser::copyWithSource, &TFOpen_browser::hasSelection},
    {"Hamısını seç", &TFOpen_browser::selectAll, &TFOpen_browser::pageLoaded},
    {nullptr, nullptr, nullptr},
    {"Səhifədə axtar", &TFOpen_browser::ToolButton6Click, &TFOpen_browser::pageLoaded},
    {"Maddəyə keç", &TFOpen_browser::goToArticle, &TFOpen_browser::pageLoaded},
    {"Çapdan əvvəl baxış", &TFOpen_browser::ToolButton1Click, &TFOpen_browser::hasPage},
};

} // namespace

TFOpen_browser::TFOpen_browser(QWidget *parent)
    : KarvenikWindow(QStringLiteral("TFOpen_browser"), QStringLiteral(" Karvenik"), ViewerDesign::ClientSize, parent) {
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(ViewerDesign::BrowserPlace);
    WebBrowser1->setAccessibleName(QString::fromUtf8(ViewerDesign::BrowserSpoken));
    // The page has the keys when the window opens, so that the arrows and Page Down scroll it at once
    // and Space never presses a toolbar button unasked; Tab leads on to the toolbar.
    WebBrowser1->setFocus();
    m_page = new DocumentPage(WebBrowser1);
    WebBrowser1->setPage(m_page);
    // The engine's own context menu is English and offers what the viewer does not (back, view source).
    WebBrowser1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every handler of the window reports what it throws itself (SlotGuard.h).
    connect(WebBrowser1, &QWidget::customContextMenuRequested, this, Reported(this, &TFOpen_browser::showPageMenu));
    // Ctrl+wheel zooms by the viewer's steps; the wheel reaches the engine's child widget.
    WebBrowser1->installEventFilter(this);
    m_print = new PrintHandler(m_page, this);
    m_print->setMarks([this] { return PrintMarks{documentTitle(), documentPlace(), QDate::currentDate()}; });
    m_finder = new PageFinder(m_page, this);
    connect(m_page, &DocumentPage::findReady, m_finder, &PageFinder::pageReady);
    connect(m_page, &DocumentPage::findText, m_finder, &PageFinder::pageText);
    connect(m_page, &QWebEnginePage::loadFinished, this, Reported(this, &TFOpen_browser::nameUntitledPage));
    // A page that has not come after a few seconds gets the program's notice with a Stop.
    m_loadNotice = new LoadNotice(this);
    m_slowLoad.setSingleShot(true);
    m_slowLoad.setInterval(ViewerDesign::SlowPageMs);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_loadNotice->hide();
        m_slowLoad.start();
        if (m_articleBox) {
            m_articleBox->dismiss(); // its list is the page's that goes
        }
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] {
        m_slowLoad.stop();
        m_loadNotice->hide();
    });
    connect(&m_slowLoad, &QTimer::timeout, this, [this] {
        if (m_page->isLoading()) {
            m_loadNotice->present(WebBrowser1->geometry());
        }
    });
    connect(m_loadNotice, &LoadNotice::stopRequested, this, Reported(this, &TFOpen_browser::stopLoading));
    connect(m_finder, &PageFinder::currentShown, this, Reported(this, &TFOpen_browser::sayWhereTheHitIs));
    connect(m_finder, &PageFinder::outlineRead, this, Reported(this, &TFOpen_browser::sayWhereTheHitIs));
    buildToolBar();
    addShortcuts();
    FormCreate();
}

TFOpen_browser::~TFOpen_browser() = default;

void TFOpen_browser::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(ViewerDesign::ToolBarPlace);
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(ViewerDesign::PictureSize);
    for (const ViewerDesign::ToolButton &entry : ViewerDesign::ToolButtons) {
        // Placed by hand rather than added as actions, so each button stands where the design puts it.
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setGeometry(QRect(QPoint(entry.left, 0), ViewerDesign::ButtonSize));
        button->setIcon(QIcon(ViewerDesign::ImageList1.at(size_t(entry.picture))));
        button->setIconSize(ViewerDesign::PictureSize);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(entry.hint));
        button->setAccessibleName(QString::fromUtf8(entry.spoken));
        button->setCursor(Qt::PointingHandCursor);
        // Reached with Tab and pressed with Space or Enter; the page keeps the focus a click gives.
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        switch (entry.command) {
        case ViewerDesign::Command::Preview:
            connect(button, &QToolButton::clicked, this, Reported(this, &TFOpen_browser::ToolButton1Click));
            break;
        case ViewerDesign::Command::PrintWithDialog:
            connect(button, &QToolButton::clicked, this, Reported(this, &TFOpen_browser::ToolButton3Click));
            break;
        case ViewerDesign::Command::PrintAtOnce:
            connect(button, &QToolButton::clicked, this, Reported(this, &TFOpen_browser::ToolButton2Click));
            break;
        case ViewerDesign::Command::Find:
            connect(button, &QToolButton::clicked, this, Reported(this, &TFOpen_browser::ToolButton6Click));
            break;
        }
    }
    Panel1 = new QWidget(ToolBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(ViewerDesign::PanelPlace);
    SetBackgroundColour(Panel1, Colours::ButtonFace);
    QLabel **labels[] = {&Label1, &Label2};
    for (size_t i = 0; i < ViewerDesign::Header.size(); ++i) {
        const ViewerDesign::HeaderLabel &entry = ViewerDesign::Header.at(i);
        auto *label = new QLabel(QString::fromLatin1(entry.caption), Panel1);
        label->setObjectName(QString::fromLatin1(entry.name));
        label->setGeometry(entry.place);
        label->setFont(FittedFont(Fonts::design(Fonts::Tahoma, ViewerDesign::HeaderFontHeight, true), label->text(),
                                  entry.place.width()));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        SetTextColour(label, DesignColour(entry.colour));
        SetBackgroundColour(label, Colours::ButtonFace);
        *labels[i] = label;
    }
}

void TFOpen_browser::addShortcuts() {
    const auto add = [this](const QKeySequence &keys, auto handler) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, Reported(handler));
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { ToolButton6Click(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { openArticleBox(Qt::ShortcutFocusReason); });
    add(QKeySequence(Qt::Key_F3), [this] { stepFind(false); });
    add(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { stepFind(true); });
    add(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { ToolButton3Click(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { zoomBy(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomBy(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoomBy(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { zoomNormal(); });
    // Back and forward after a link inside the page. The pages are texts to read, with no fields to
    // type into, so Backspace goes back as in the browsers that had it.
    add(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { WebBrowser1->back(); });
    add(QKeySequence(Qt::Key_Backspace), [this] { WebBrowser1->back(); });
    add(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { WebBrowser1->forward(); });
    add(QKeySequence(Qt::Key_F5), [this] { m_page->reloadDocument(); });
}

void TFOpen_browser::FormCreate() {
    const QString phrase = TakeHighlightRequest();
    WebBrowser1->setZoomFactor(SessionZoom::factor());
    const std::optional<QString> path = ResolveDocumentPath(navState());
    if (!path) {
        return; // no page: the browser area stays empty
    }
    if (!phrase.trimmed().isEmpty()) {
        // The search's phrase, marked as the search matched it.
        m_finder->find(phrase, Qt::CaseInsensitive, PageFinder::PhraseKind::SearchPattern);
    }
    // The page is served from the document tree under the program folder, by the same path.
    ViewerProfile::documents().useTree(navState().AppDir);
    m_treeDir = QDir::cleanPath(navState().AppDir + TreeLayout::treeFolder);
    m_requested = DocumentAddress::fromPath(*path);
    WebBrowser1->load(m_requested);
}

DocumentPlace TFOpen_browser::documentPlace() const {
    const QString path = DocumentAddress::toPath(m_page->url());
    if (path.isEmpty() || m_treeDir.isEmpty()) {
        return {};
    }
    return DocumentPlace::of(QDir(m_treeDir).relativeFilePath(QDir::cleanPath(path)));
}

QString TFOpen_browser::documentTitle() const {
    const QString path = DocumentAddress::toPath(m_page->url());
    // The engine gives the address for a page without a title of its own.
    const QString own = m_page->title() == m_page->url().toDisplayString() ? QString() : m_page->title();
    return PrintMarks::titleFor(own, documentPlace(), QFileInfo(path).fileName());
}

void TFOpen_browser::nameUntitledPage(bool ok) {
    // A screen reader names the page by its title; a page of the collection without one is named by
    // the catalogue's.
    const QString title = documentPlace().title;
    if (!ok || title.isEmpty() || documentTitle() != title || m_page->title() == title) {
        return;
    }
    m_page->runJavaScript(
        QStringLiteral("if (!document.title.trim()) { document.title = %1; }")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{title}).toJson(QJsonDocument::Compact)).chopped(1).mid(1)),
        QWebEngineScript::ApplicationWorld);
}

void TFOpen_browser::sayWhereTheHitIs() {
    // A search's hit opens on its first match; a screen reader says where that is.
    if (m_finder->phraseKind() != PageFinder::PhraseKind::SearchPattern || m_finder->matchCount() == 0) {
        return;
    }
    const OutlineEntry *article = m_finder->currentArticle();
    const QString said = ViewerTexts::hitDescription(m_finder->phrase(), m_finder->matchCount(),
                                                     article ? article->name() : QString(), m_finder->whereCurrent());
    // On the page area, and on the window, whose description a screen reader says as the window opens.
    WebBrowser1->setAccessibleDescription(said);
    setAccessibleDescription(said);
}

void TFOpen_browser::showPageMenu(const QPoint &at) {
    delete m_pageMenu;
    m_pageMenu = new QMenu(this);
    m_pageMenu->setObjectName(QStringLiteral("PageMenu"));
    m_pageMenu->setAttribute(Qt::WA_DeleteOnClose);
    for (const PageMenuEntry &entry : PageMenu) {
        if (!entry.text) {
            m_pageMenu->addSeparator();
            continue;
        }
        QAction *action = m_pageMenu->addAction(QString::fromUtf8(entry.text));
        action->setEnabled(!entry.available || (this->*entry.available)());
        // Run once the menu has closed, so that a command's own window does not open under it.
        connect(action, &QAction::triggered, this,
                [this, run = entry.run] { QTimer::singleShot(0, this, Reported([this, run] { (this->*run)(); })); });
    }
    m_pageMenu->popup(WebBrowser1->mapToGlobal(at));
}

void TFOpen_browser::copySelection() {
    m_page->triggerAction(QWebEnginePage::Copy);
}

void TFOpen_browser::copyWithSource() {
    const QString passage = m_page->selectedText();
    if (passage.trimmed().isEmpty()) {
        return;
    }
    const QString title = documentTitle();
    // The article is the page's outline's, read once; the selection's ends are asked of the page.
    m_finder->readOutline([this, passage, title] {
        m_finder->selectedSegments([this, passage, title](int first, int last) {
            const ArticleOutline &outline = m_finder->outline();
            const QString source = Citation::sourceLine(title, first >= 0 ? outline.articleAt(first) : nullptr,
                                                        last >= 0 ? outline.articleAt(last) : nullptr);
            auto *data = new QMimeData;
            data->setText(Citation::plainText(passage, source));
            data->setHtml(Citation::html(passage, source));
            QGuiApplication::clipboard()->setMimeData(data);
        });
    });
}

void TFOpen_browser::goToArticle() {
    openArticleBox(Qt::OtherFocusReason);
}

void TFOpen_browser::openArticleBox(Qt::FocusReason reason) {
    if (!m_finder->pageLoaded()) {
        return;
    }
    if (!m_articleBox) {
        m_articleBox = new GoToArticleBox(this);
        connect(m_articleBox, &GoToArticleBox::chosen, m_finder, Reported(m_finder, &PageFinder::showAtTop));
        connect(m_articleBox, &GoToArticleBox::closed, this, [this](bool hadFocus) {
            if (hadFocus) {
                // The page has the keys again, to read on from the article; the ring shows on it if the
                // keyboard led there.
                WebBrowser1->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    if (!m_finder->hasOutline()) {
        m_articleBox->setOutline(nullptr);
    }
    m_articleBox->present(WebBrowser1->geometry(), reason);
    m_finder->readOutline([this] { m_articleBox->setOutline(&m_finder->outline()); });
}

void TFOpen_browser::selectAll() {
    m_page->triggerAction(QWebEnginePage::SelectAll);
}

bool TFOpen_browser::hasSelection() const {
    return m_page->hasSelection();
}

bool TFOpen_browser::pageLoaded() const {
    return m_finder->pageLoaded();
}

void TFOpen_browser::ToolButton1Click() {
    m_print->preview();
}

void TFOpen_browser::ToolButton3Click() {
    m_print->printWithDialog();
}

void TFOpen_browser::ToolButton2Click() {
    ShowPlainMessage(this, ViewerTexts::printNotice());
    m_print->printAtOnce();
}

void TFOpen_browser::ToolButton6Click() {
    if (!m_finder->pageLoaded()) {
        return;
    }
    if (!m_findDialog) {
        m_findDialog = new FindDialog(m_finder, this);
    }
    m_findDialog->present();
}

void TFOpen_browser::stepFind(bool back) {
    if (m_finder->matchCount() == 0) {
        ToolButton6Click();
        return;
    }
    back ? m_finder->previous() : m_finder->next();
}

void TFOpen_browser::zoomBy(int steps) {
    double factor = WebBrowser1->zoomFactor();
    for (int i = 0; i < std::abs(steps); ++i) {
        factor = steps > 0 ? ZoomSteps::larger(factor) : ZoomSteps::smaller(factor);
    }
    WebBrowser1->setZoomFactor(factor);
    SessionZoom::remember(factor);
}

void TFOpen_browser::zoomNormal() {
    WebBrowser1->setZoomFactor(ZoomSteps::Normal);
    SessionZoom::remember(ZoomSteps::Normal);
}

void TFOpen_browser::stopLoading() {
    m_slowLoad.stop();
    m_loadNotice->hide();
    m_page->triggerAction(QWebEnginePage::Stop);
    // A renderer busy with the page does not stop with its load: it has not answered within a moment,
    // and the page goes with it.
    auto answered = std::make_shared<bool>(false);
    m_page->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld,
                          [answered](const QVariant &) { *answered = true; });
    QTimer::singleShot(ViewerDesign::StopAnswerMs, m_page, [page = m_page, answered] {
        if (!*answered) {
            page->dropBusyPage();
        }
    });
}

void TFOpen_browser::closeByKey() {
    // Esc from the page or the toolbar stops a page that has not come; an open box (Maddəyə keç, then
    // find) closes first, then the viewer.
    if (m_loadNotice->isVisible()) {
        stopLoading();
        return;
    }
    if (m_articleBox && m_articleBox->isVisible()) {
        m_articleBox->dismiss();
        return;
    }
    if (m_findDialog && m_findDialog->isVisible()) {
        m_findDialog->reject();
        return;
    }
    KarvenikWindow::closeByKey();
}

bool TFOpen_browser::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ChildAdded) {
        // The engine puts its own widget into the view once a page is shown; the wheel arrives there.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
            child->installEventFilter(this);
        }
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QToolButton *>(watched)) {
        // Enter presses a focused toolbar button, as Space does.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QToolButton *>(watched)->click();
            return true;
        }
    } else if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (const int steps = m_wheel.take(wheel->angleDelta().y())) {
                zoomBy(steps);
            }
            return true;
        }
    }
    return KarvenikWindow::eventFilter(watched, event);
}
