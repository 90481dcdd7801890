#pragma once

#include "search/core/SearchTypes.h"
#include "search/index/SearchIndexBuilder.h"

#include <QString>
#include <QTest>
#include <vector>

/// Small search databases for tests, written into a temporary folder.
namespace SearchFixture {

/// The rows the search tests use: Azerbaijani case pairs, wildcards and apostrophes in titles and
/// texts, a phrase only in text2, empty and null columns, statuses outside 1..3, ids out of order.
std::vector<IndexRecord> records();

/// `rows` pages of words drawn at random from a small Azerbaijani vocabulary (the same seed, the same
/// pages), with a rare phrase "nadir söz" now and then, some null titles and text2 in a third of them:
/// enough pages that a text search is split over threads and its lists are long.
std::vector<IndexRecord> wordCorpus(int rows, quint32 seed = 7);

/// A file holding only table `serach` with the rows, as a hand-made or converted database would.
void writePlain(const QString &file, const std::vector<IndexRecord> &rows);

/// The same rows written by the index tool's builder, with its speed tables.
void writeIndexed(const QString &file, const std::vector<IndexRecord> &rows);

/// The index tool's build of rows whose texts are already known (stored as given, in id order): the
/// builder's error, or an empty text.
QString buildIndexed(const std::vector<IndexRecord> &rows, const QString &file, unsigned threads = 0);

/// Runs SQL statements on a database file (made when it is not there); fails the test on an error.
void execute(const QString &file, const char *sql);

/// The value of an outcome that must be one. A failure fails the running test with its message and
/// gives T{}, so that the comparison that follows fails too.
///   QCOMPARE(SearchFixture::valueOf(RunSearch(u"işçi"_s, smTitle, {Section::LabourCode})), 2);
template <typename T> T valueOf(const SearchOutcome<T> &outcome) {
    if (const auto *failure = std::get_if<SearchFailure>(&outcome)) {
        QTest::qFail(qPrintable(QStringLiteral("the search failed: ") + failure->message), __FILE__, __LINE__);
        return T{};
    }
    return std::get<T>(outcome);
}

/// The failure of an outcome that must be one; a value fails the running test and gives a failure with
/// no message.
template <typename T> SearchFailure failureOf(const SearchOutcome<T> &outcome) {
    if (const auto *failure = std::get_if<SearchFailure>(&outcome)) {
        return *failure;
    }
    QTest::qFail("the search gave a value where it should have failed", __FILE__, __LINE__);
    return {};
}

} // namespace SearchFixture
