#pragma once
// A search of the program's dataset as the search window runs one: started beside the caller, waited
// for until it ends.

#include "search/core/SearchDataset.h"
#include "search/core/SearchTypes.h"

#include <QEventLoop>
#include <QTimer>
#include <optional>

/// Every section: the search of the whole collection.
inline SearchSections AllSections() {
    SearchSections all;
    for (const SectionFacts &s : Sections::all()) {
        all.insert(s.section);
    }
    return all;
}

/// Starts the search on `dataset` and gives what it ended with: the number of rows, or the failure.
/// A search that has not ended within `timeoutMs` gives a failure saying so.
///   QCOMPARE(SearchFixture::valueOf(RunSearch(u"işçi"_s, smTitle, {Section::LabourCode})), 2);
inline SearchOutcome<int> RunSearch(const QString &phrase, SearchMode mode, const SearchSections &sections,
                                    SearchDataset &dataset = searchDataset(), int timeoutMs = 300000) {
    std::optional<SearchOutcome<int>> ended;
    QEventLoop loop;
    const QMetaObject::Connection watching =
        QObject::connect(&dataset, &SearchDataset::ended, &loop, [&](const SearchOutcome<int> &rows) {
            ended = rows;
            loop.quit();
        });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    dataset.start(phrase, mode, sections);
    loop.exec();
    QObject::disconnect(watching);
    if (!ended) {
        return SearchFailure{SearchFailure::Kind::Unreadable, QStringLiteral("the search did not end in time")};
    }
    return *ended;
}
