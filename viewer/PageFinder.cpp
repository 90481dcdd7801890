#include "viewer/PageFinder.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// A call of the page script's entry point. The script's object is a property of the program's own
// script world's window itself; a page's element with that id or name is found through the window's
// prototype chain only, so it is never taken for the script (and before the script is there, the call
// gives null).
QString scriptCall(const QString &call) {
    return QStringLiteral("(f => f ? f.%1 : null)(Object.getOwnPropertyDescriptor(window, 'karvenikFind')?.value)")
        .arg(call);
}

// Put into the pages of this view while a phrase is set, before the find script: asks that script to send
// the page's text as soon as the page has come. A property of the program's own world's window itself,
// which no element of a page can be.
const QString WantedScript = QStringLiteral("karvenik-find-wanted");

} // namespace

PageFinder::PageFinder(QWebEnginePage *page, QObject *parent) : QObject(parent), m_page(page) {
    setObjectName(QStringLiteral("PageFinder"));
    connect(page, &QWebEnginePage::loadStarted, this, &PageFinder::onLoadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, &PageFinder::onLoadFinished);
}

void PageFinder::run(const QString &script, const std::function<void(const QVariant &)> &done) {
    if (!m_page) {
        return;
    }
    // Counted even for calls whose answer is later dropped, so busy and shown stay right across a
    // reload.
    ++m_pendingCalls;
    const quint64 generation = m_generation;
    // The answer can arrive after this object is gone, so the callback holds a guarded pointer
    // instead of a bare this.
    QPointer<PageFinder> self(this);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self, generation, done](const QVariant &result) {
        if (!self) {
            return;
        }
        // Lowered before done runs, because done may start another call: when readText's answer
        // leads to apply, the count goes 1, 0, 1, and shown waits for the marks rather than firing
        // on the text alone.
        --self->m_pendingCalls;
        if (generation == self->m_generation && done) {
            done(result);
        }
        if (self->m_pendingCalls == 0) {
            Q_EMIT self->shown();
        }
    });
}

void PageFinder::onLoadStarted() {
    ++m_generation;
    m_loaded = false;
    m_haveText = false;
    m_reading = false;
    m_matches.clear();
    m_current = -1;
    m_text = PageText();
    m_outline = ArticleOutline();
    m_haveOutline = false;
    m_readingOutline = false;
    m_whenOutline.clear();
    m_sentText = {};
    if (!m_phrase.isEmpty()) {
        Q_EMIT resultChanged(m_current, 0);
    }
}

void PageFinder::onLoadFinished() {
    pageReady();
}

void PageFinder::pageReady() {
    if (m_loaded) {
        return; // said ready before the load ended: the text is read already
    }
    m_loaded = true;
    if (!m_phrase.isEmpty()) {
        if (m_haveText) {
            apply();
        } else {
            readText();
        }
    } else if (!m_whenOutline.isEmpty()) {
        readOutlineAlone();
    }
    // The outline of the text the page sent unasked, once the matches are on their way to the page.
    if (m_sentText.sent) {
        const SentText sent = std::exchange(m_sentText, {});
        takeOutline(QStringView(sent.text).split(QChar(0)), sent.breaks, sent.levels);
    }
}

void PageFinder::pageText(int first, bool last, const QString &text, const QString &breaks, const QString &levels) {
    if (m_loaded || m_haveText) {
        return; // only the text of the page on its way, sent before it says it is ready
    }
    QElapsedTimer clock;
    clock.start();
    if (first == 0) {
        // The text anew: the page was read again once it had come.
        m_text = PageText();
        m_sentText = {};
        m_timings.readMs = 0;
    }
    if (first != m_sentText.segments) {
        return; // not the piece that follows those taken: the page's text is read when it is ready
    }
    // One segment per text node, joined by U+0000; a piece may have none. Viewed in place.
    if (!breaks.isEmpty()) {
        QList<bool> blockOrLine;
        blockOrLine.reserve(breaks.size());
        for (const QChar b : breaks) {
            blockOrLine.append(b != u'0');
        }
        m_text.append(QStringView(text).split(QChar(0)), blockOrLine);
        // Kept for the outline, which is read once the first answer has gone.
        if (m_sentText.segments > 0) {
            m_sentText.text += QChar(0);
        }
        m_sentText.text += text;
        m_sentText.breaks += breaks;
        m_sentText.levels += levels;
        m_sentText.segments += int(breaks.size());
    }
    m_timings.readMs += double(clock.nsecsElapsed()) / 1e6;
    if (last) {
        m_haveText = true;
        m_sentText.sent = true;
        // The whole text is here and the find script in the page: the matches go to it at once, to be
        // marked once the page is laid out.
        pageReady();
    }
}

void PageFinder::takeText(const QString &text, const QString &marks) {
    // One segment per text node, joined by U+0000; an empty page has none. A block's edge ("1") and a
    // line break ("2") both part the text. Viewed in place: a long page's text is millions of
    // characters.
    const QList<QStringView> texts = marks.isEmpty() ? QList<QStringView>() : QStringView(text).split(QChar(0));
    QList<bool> breaks;
    breaks.reserve(marks.size());
    for (const QChar b : marks) {
        breaks.append(b != u'0');
    }
    m_text = PageText::ofViews(texts, breaks);
    m_haveText = true;
}

void PageFinder::setWanted(bool wanted) {
    if (!m_page) {
        return;
    }
    QWebEngineScriptCollection &scripts = m_page->scripts();
    const QList<QWebEngineScript> present = scripts.find(WantedScript);
    if (wanted == !present.isEmpty()) {
        return;
    }
    if (!wanted) {
        for (const QWebEngineScript &s : present) {
            scripts.remove(s);
        }
        return;
    }
    QWebEngineScript script;
    script.setName(WantedScript);
    script.setSourceCode(QStringLiteral("Object.defineProperty(window, 'karvenikFindWanted', {value: true})"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    scripts.insert(script);
}

void PageFinder::readOutline(std::function<void()> then) {
    if (m_haveOutline) {
        then();
        return;
    }
    m_whenOutline.append(std::move(then));
    if (m_loaded && !m_reading) {
        readOutlineAlone();
    }
}

void PageFinder::readOutlineAlone() {
    if (m_readingOutline) {
        return;
    }
    m_readingOutline = true;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    const QString initials =
        QString::fromUtf8(QJsonDocument(QJsonArray{ArticleOutline::initials()}).toJson(QJsonDocument::Compact));
    run(scriptCall(QStringLiteral("outline(%1[0], %2)").arg(initials).arg(ArticleOutline::ReadLength)),
        [this, clock](const QVariant &result) {
            m_readingOutline = false;
            m_timings.outlineReadMs = double(clock->nsecsElapsed()) / 1e6;
            const QVariantMap page = result.toMap();
            const QString marks = page.value(QStringLiteral("breaks")).toString();
            const QString text = page.value(QStringLiteral("text")).toString();
            // Viewed in place: most segments of a code's text come empty, the rest short.
            takeOutline(marks.isEmpty() ? QList<QStringView>() : QStringView(text).split(QChar(0)), marks,
                        page.value(QStringLiteral("levels")).toString());
        });
}

void PageFinder::takeOutline(const QList<QStringView> &texts, const QString &breaks, const QString &levels) {
    if (m_haveOutline) {
        return; // read with the text already
    }
    QElapsedTimer clock;
    clock.start();
    // Before each segment: "0" nothing, "1" a block's edge, "2" a line break; and its heading's level.
    QList<SegmentBreak> kinds;
    QList<int> headingLevels;
    kinds.reserve(breaks.size());
    headingLevels.reserve(levels.size());
    for (const QChar b : breaks) {
        kinds.append(b == u'1' ? SegmentBreak::Block : b == u'2' ? SegmentBreak::Line : SegmentBreak::None);
    }
    for (const QChar l : levels) {
        headingLevels.append(l >= u'1' && l <= u'6' ? l.unicode() - u'0' : 0);
    }
    m_outline = ArticleOutline(PageBlocks(texts, kinds, headingLevels, ArticleOutline::ReadLength));
    m_haveOutline = true;
    m_timings.outlineMs = double(clock.nsecsElapsed()) / 1e6;
    for (const std::function<void()> &then : std::exchange(m_whenOutline, {})) {
        then();
    }
    Q_EMIT outlineRead();
}

void PageFinder::find(const QString &phrase, Qt::CaseSensitivity sensitivity, PhraseKind kind) {
    m_phrase = phrase;
    m_kind = kind;
    m_sensitivity = kind == PhraseKind::SearchPattern ? Qt::CaseInsensitive : sensitivity;
    setWanted(!m_phrase.isEmpty());
    if (!m_loaded) {
        return; // found when the page has loaded
    }
    if (!m_haveText) {
        readText();
        return;
    }
    apply();
}

void PageFinder::readText() {
    if (m_reading) {
        return; // the answer under way will be matched against the latest phrase
    }
    m_reading = true;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    run(scriptCall(QStringLiteral("collect()")), [this, clock](const QVariant &result) {
        m_reading = false;
        const QVariantMap page = result.toMap();
        const QString text = page.value(QStringLiteral("text")).toString();
        const QString marks = page.value(QStringLiteral("breaks")).toString();
        takeText(text, marks);
        m_timings.readMs = double(clock->nsecsElapsed()) / 1e6;
        if (!m_phrase.isEmpty()) {
            apply();
        }
        // The outline from the same text, while the page marks the matches: the rule reads the same
        // beginnings of blocks from it as from what the page sends when the outline is read alone.
        takeOutline(marks.isEmpty() ? QList<QStringView>() : QStringView(text).split(QChar(0)), marks,
                    page.value(QStringLiteral("levels")).toString());
    });
}

void PageFinder::apply() {
    QElapsedTimer clock;
    clock.start();
    m_matches =
        m_kind == PhraseKind::SearchPattern ? m_text.findPattern(m_phrase) : m_text.find(m_phrase, m_sensitivity);
    m_current = m_matches.isEmpty() ? -1 : 0;
    // The script wants the spans in page order, segment by segment: first those of the segments of the
    // matches around the current one, which the user sees at once, then the rest.
    QList<std::array<int, 4>> spans;
    QSet<int> nearSegments;
    for (int m = 0; m < m_matches.size(); ++m) {
        const bool near = std::abs(m - m_current) <= NearMatches;
        for (const TextSpan &s : m_matches.at(m).spans) {
            spans.append({s.segment, s.from, s.to, m});
            if (near) {
                nearSegments.insert(s.segment);
            }
        }
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const auto &a, const auto &b) { return a[0] < b[0] || (a[0] == b[0] && a[1] < b[1]); });
    QJsonArray near;
    QJsonArray rest;
    for (const auto &s : spans) {
        QJsonArray &into = nearSegments.contains(s[0]) ? near : rest;
        for (int v : s) {
            into.append(v);
        }
    }
    const auto json = [](const QJsonArray &a) {
        return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
    };
    m_timings.matchMs = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    run(scriptCall(QStringLiteral("show(%1, %2, %3)").arg(json(near)).arg(m_matches.size()).arg(m_current)),
        [this, started = clock](const QVariant &) {
            m_timings.currentMs = double(started.nsecsElapsed()) / 1e6;
            Q_EMIT currentShown();
        });
    if (!rest.isEmpty()) {
        run(scriptCall(QStringLiteral("mark(%1)").arg(json(rest))),
            [this, started = clock](const QVariant &) { m_timings.markMs = double(started.nsecsElapsed()) / 1e6; });
    } else {
        m_timings.markMs = m_timings.currentMs;
    }
    Q_EMIT resultChanged(m_current, matchCount());
}

void PageFinder::reveal() {
    run(scriptCall(QStringLiteral("reveal(%1)").arg(m_current)));
    Q_EMIT resultChanged(m_current, matchCount());
}

void PageFinder::next() {
    if (m_matches.isEmpty()) {
        return;
    }
    m_current = (m_current + 1) % matchCount();
    reveal();
}

void PageFinder::previous() {
    if (m_matches.isEmpty()) {
        return;
    }
    // Adding the count first keeps the remainder from going negative: with 3 matches, stepping
    // back from 0 gives (0 - 1 + 3) % 3 = 2.
    m_current = (m_current - 1 + matchCount()) % matchCount();
    reveal();
}

void PageFinder::clear() {
    m_phrase.clear();
    setWanted(false);
    m_kind = PhraseKind::Literal;
    m_matches.clear();
    m_current = -1;
    if (m_loaded) {
        run(scriptCall(QStringLiteral("clear()")));
    }
    Q_EMIT resultChanged(m_current, 0);
}

const OutlineEntry *PageFinder::currentArticle() const {
    if (m_current < 0 || m_current >= m_matches.size() || m_matches.at(m_current).spans.isEmpty()) {
        return nullptr;
    }
    return m_outline.articleAt(m_matches.at(m_current).spans.first().segment);
}

void PageFinder::showAtTop(int segment) {
    if (m_loaded) {
        run(scriptCall(QStringLiteral("top(%1)").arg(segment)));
    }
}

void PageFinder::selectedSegments(std::function<void(int first, int last)> done) {
    if (!m_loaded) {
        done(-1, -1);
        return;
    }
    run(scriptCall(QStringLiteral("selection()")), [done](const QVariant &result) {
        const QVariantList ends = result.toList();
        done(ends.value(0, -1).toInt(), ends.value(1, -1).toInt());
    });
}

QString PageFinder::whereCurrent(int context) const {
    return m_current >= 0 && m_current < m_matches.size() ? m_text.around(m_matches.at(m_current), context) : QString();
}
