#pragma once

#include "catalogue/core/DocumentTree.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

/// One page to index: its row of `serach` and the HTML file it comes from.
struct IndexSource {
    qint64 id = 0;
    QString url;       ///< as the tree spells it: "file\EM\3.htm"
    QString path;      ///< the section's name, shown ahead of the title
    QString header;    ///< the title; when null, the page's own <title> (else its url)
    int status = 0;    ///< the section
    QString file;      ///< the HTML file on disk
    DocumentTree tree; ///< the document tree that the file must lie in (its folder when it holds none)
};

/// One row of `serach` as the index tool writes it; a null text stays null in the database.
struct IndexRecord {
    qint64 id = 0;
    QString url;
    QString path;
    QString header;
    QString text1;
    QString text2;
    std::optional<int> status;
};

/// The pages of the catalogue found under a document tree (the folder holding EM, NK and DNDS), ids
/// in catalogue order from 1; then every other page "<n>.htm" of those folders, by section and
/// number, titled by its own <title>. Each page is read only if it is a regular file inside the tree
/// (TreeFiles.h); any other page fails the build with its name and the reason.
std::vector<IndexSource> CatalogueSources(const QString &treeDir);

/// A page's text cut into the two text columns: text2 is null unless the text is longer than
/// `limit` characters; the cut falls at the last line break (else blank) before the limit.
///   SplitText("a\nb", 2) #=> {"a", "b"}
struct SplitPageText {
    QString text1;
    QString text2; ///< null when the page fits in text1
};
SplitPageText SplitText(const QString &text, int limit);

/// One page as the build reads it: its row of `serach`, or why it could not be read.
struct IndexPage {
    QString error;        ///< empty when the page was read
    IndexRecord record;   ///< its texts as they are stored
    bool missing = false; ///< the page is not there (its error says so): left out when the build allows it
};

/// The pages of one build, `count` of them, read by `read(i)` on the worker threads in any order and
/// written in the order of i, which must be ascending id order. `cost(i)` is what reading page i takes
/// in memory, roughly (its size on disk), known before it is read; the build reads pages ahead only
/// within a budget of it.
struct IndexPages {
    size_t count = 0;
    std::function<IndexPage(size_t i)> read;
    std::function<size_t(size_t i)> cost;
};

/// The pages of the sources, read from their HTML files, in id order. The sources must outlive it.
IndexPages SourcePages(const std::vector<IndexSource> &sources);

/// Builds a search database at `outFile` from the pages: `serach` and the speed tables. Writes a
/// temporary file beside it and renames it into place only when complete, so a failure (a page's own
/// error among them) leaves any earlier file as it was. `outFile` must be a regular file or a new name
/// in a folder that exists. `progress(done, total)` is called as pages are written. Pages are read on
/// `threads` worker threads (0: one a core); the file's bytes are the same whatever the number.
/// Returns an empty text on success, else what went wrong. With `missingPages`, a page that is not
/// there is left out and named there, "<file>: belə fayl yoxdur", and the rest is built; without it, it
/// fails the build like any other page refused.
QString BuildSearchDatabase(const IndexPages &pages, const QString &outFile,
                            const std::function<void(qsizetype done, qsizetype total)> &progress = {},
                            unsigned threads = 0, QStringList *missingPages = nullptr);

/// The same from the pages of the sources (SourcePages).
QString BuildSearchDatabase(const std::vector<IndexSource> &sources, const QString &outFile,
                            const std::function<void(qsizetype done, qsizetype total)> &progress = {},
                            unsigned threads = 0, QStringList *missingPages = nullptr);
