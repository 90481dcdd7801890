#include "viewer/PageFinder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <algorithm>
#include <array>

PageFinder::PageFinder(QWebEnginePage *page, QObject *parent) : QObject(parent), m_page(page) {
    connect(page, &QWebEnginePage::loadStarted, this, &PageFinder::onLoadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, &PageFinder::onLoadFinished);
}

void PageFinder::run(const QString &script, const std::function<void(const QVariant &)> &done) {
    if (!m_page) {
        return;
    }
    ++m_pendingCalls;
    const quint64 generation = m_generation;
    QPointer<PageFinder> self(this);
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self, generation, done](const QVariant &result) {
        if (!self) {
            return;
        }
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
    if (!m_phrase.isEmpty()) {
        Q_EMIT resultChanged(m_current, 0);
    }
}

void PageFinder::onLoadFinished() {
    m_loaded = true;
    if (!m_phrase.isEmpty()) {
        readText();
    }
}

void PageFinder::find(const QString &phrase, Qt::CaseSensitivity sensitivity, PhraseKind kind) {
    m_phrase = phrase;
    m_kind = kind;
    m_sensitivity = kind == PhraseKind::SearchPattern ? Qt::CaseInsensitive : sensitivity;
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
    run(QStringLiteral("window.karvenikFind ? karvenikFind.collect() : null"), [this](const QVariant &result) {
        m_reading = false;
        const QVariantMap page = result.toMap();
        QStringList texts;
        QList<bool> breaks;
        for (const QVariant &t : page.value(QStringLiteral("texts")).toList()) {
            texts.append(t.toString());
        }
        for (const QVariant &b : page.value(QStringLiteral("breaks")).toList()) {
            breaks.append(b.toBool());
        }
        m_text = PageText(texts, breaks);
        m_haveText = true;
        apply();
    });
}

void PageFinder::apply() {
    m_matches =
        m_kind == PhraseKind::SearchPattern ? m_text.findPattern(m_phrase) : m_text.find(m_phrase, m_sensitivity);
    m_current = m_matches.isEmpty() ? -1 : 0;
    QJsonArray flat;
    // The script wants the spans in page order, segment by segment.
    QList<std::array<int, 4>> spans;
    for (int m = 0; m < m_matches.size(); ++m) {
        for (const TextSpan &s : m_matches.at(m).spans) {
            spans.append({s.segment, s.from, s.to, m});
        }
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const auto &a, const auto &b) { return a[0] < b[0] || (a[0] == b[0] && a[1] < b[1]); });
    for (const auto &s : spans) {
        for (int v : s) {
            flat.append(v);
        }
    }
    const QString arguments = QString::fromUtf8(QJsonDocument(flat).toJson(QJsonDocument::Compact));
    run(QStringLiteral("window.karvenikFind && karvenikFind.show(%1, %2, %3)")
            .arg(arguments)
            .arg(m_matches.size())
            .arg(m_current));
    Q_EMIT resultChanged(m_current, matchCount());
}

void PageFinder::reveal() {
    run(QStringLiteral("window.karvenikFind && karvenikFind.reveal(%1)").arg(m_current));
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
    m_current = (m_current - 1 + matchCount()) % matchCount();
    reveal();
}

void PageFinder::clear() {
    m_phrase.clear();
    m_kind = PhraseKind::Literal;
    m_matches.clear();
    m_current = -1;
    if (m_loaded) {
        run(QStringLiteral("window.karvenikFind && karvenikFind.clear()"));
    }
    Q_EMIT resultChanged(m_current, 0);
}
