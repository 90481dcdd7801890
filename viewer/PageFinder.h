#pragma once

#include "viewer/core/ArticleOutline.h"
#include "viewer/core/PageText.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWebEnginePage;

/// Finds a phrase in the loaded page with Azerbaijani letter rules, marks every match and steps between
/// them. The page's text is read once per loaded page; the matching runs here (PageText), the marking in
/// the page's script (PageFind.js, which the viewer's profile puts into every page). A phrase set before
/// the page has loaded is found once it has. The same reading gives the page's outline (ArticleOutline):
/// its articles and headings, the article a match lies in, a block scrolled to the top.
class PageFinder : public QObject {
    Q_OBJECT
public:
    explicit PageFinder(QWebEnginePage *page, QObject *parent = nullptr);

    /// How a phrase is read: as typed into the find box, or as the search read it (`_` one character,
    /// `%` any run: PageText::findPattern), so that the viewer marks exactly what the search matched.
    enum class PhraseKind { Literal, SearchPattern };

    /// Finds `phrase`, marks all matches and makes the first one current. A search pattern is always
    /// compared without case, as the search compares it.
    void find(const QString &phrase, Qt::CaseSensitivity sensitivity, PhraseKind kind = PhraseKind::Literal);
    void next();
    void previous();
    /// Takes the marks off the page and forgets the phrase.
    void clear();

    /// The page's text is all there (the program's find script says so before the load ends): a phrase
    /// set is found now.
    void pageReady();

    /// A piece of the page's text as the find script read it while the page came (DocumentPage::findText),
    /// which it sends unasked while a phrase waits for the page: taken in as it comes, and found in once
    /// the last piece is there, with no call into the page, which is then busy laying itself out.
    void pageText(int first, bool last, const QString &text, const QString &breaks, const QString &levels);

    /// True once a page has finished loading (successfully or not), or said it is ready.
    bool pageLoaded() const { return m_loaded; }
    const QString &phrase() const { return m_phrase; }
    Qt::CaseSensitivity sensitivity() const { return m_sensitivity; }
    PhraseKind phraseKind() const { return m_kind; }
    int matchCount() const { return int(m_matches.size()); }
    /// The current match, from 0; -1 when there is none.
    int currentMatch() const { return m_current; }
    /// True while the page's text is being read or marks are on their way to the page.
    bool busy() const { return m_pendingCalls > 0; }

    /// The current match in the words around it, within its block (PageText::around); empty when there
    /// is none.
    QString whereCurrent(int context = 60) const;

    /// Reads the page's outline, should it not be read yet, and then runs `then` (at once when it is
    /// read); nothing runs for a page that goes before its outline came. Read with the page's text when
    /// a phrase is found, else alone: the page's script then sends only the blocks where an article or
    /// a heading may begin.
    void readOutline(std::function<void()> then);
    /// True once the loaded page's outline has been read.
    bool hasOutline() const { return m_haveOutline; }
    /// True once the loaded page's whole text has been read (for find).
    bool hasText() const { return m_haveText; }
    /// The page's articles and headings; empty until they are read.
    const ArticleOutline &outline() const { return m_outline; }
    /// The article the current match lies in (ArticleOutline::articleAt); null when there is none.
    const OutlineEntry *currentArticle() const;
    /// Scrolls the page so that the block of `segment` stands at the top of the view.
    void showAtTop(int segment);
    /// Gives `done` the segments the selection starts and ends in, -1 each when nothing is selected.
    void selectedSegments(std::function<void(int first, int last)> done);

    /// How long the last find took in its steps, in ms: reading the page's text (the page's answer
    /// included; for the text the page sent unasked, taking it in), reading the outline from the text,
    /// matching, marking the matches around the current one, marking them all (each until the page's
    /// answer).
    struct Timings {
        double readMs = 0;
        double outlineReadMs = 0; ///< the page's answer when the outline is read alone
        double outlineMs = 0;
        double matchMs = 0;
        double currentMs = 0;
        double markMs = 0;
    };

    /// The matches this many before and after the current one are marked first, with it.
    static constexpr int NearMatches = 100;
    const Timings &timings() const { return m_timings; }

Q_SIGNALS:
    /// The matches changed or another one became current.
    void resultChanged(int current, int total);
    /// The page shows the current match, marked with those around it; the rest may still be coming.
    void currentShown();
    /// The page has taken the last marks and shows the current match.
    void shown();
    /// The page's outline has been read: the article of the current match is known.
    void outlineRead();

private:
    void onLoadStarted();
    void onLoadFinished();
    void readText();
    void takeText(const QString &text, const QString &breaks);
    void setWanted(bool wanted);
    void readOutlineAlone();
    void takeOutline(const QList<QStringView> &texts, const QString &breaks, const QString &levels);
    void apply();
    void reveal();
    void run(const QString &script, const std::function<void(const QVariant &)> &done = {});

    QPointer<QWebEnginePage> m_page;
    PageText m_text;
    /// The text the page sent unasked (pageText), until its outline is read; `segments` it holds, and
    /// `sent` once the last piece has come.
    struct SentText {
        QString text;
        QString breaks;
        QString levels;
        int segments = 0;
        bool sent = false;
    };
    SentText m_sentText;
    ArticleOutline m_outline;
    bool m_haveOutline = false;
    bool m_readingOutline = false;
    QList<std::function<void()>> m_whenOutline;
    bool m_loaded = false;
    bool m_haveText = false;
    bool m_reading = false;
    quint64 m_generation = 0; // counts page loads; answers from an older page are dropped
    int m_pendingCalls = 0;
    QString m_phrase;
    Qt::CaseSensitivity m_sensitivity = Qt::CaseInsensitive;
    PhraseKind m_kind = PhraseKind::Literal;
    QList<TextMatch> m_matches;
    int m_current = -1;
    Timings m_timings;
};
