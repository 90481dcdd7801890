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

/// Builds a search database at `outFile` from the sources: `serach` and the speed tables. Writes a
/// temporary file beside it and renames it into place only when complete, so a failure leaves any
/// earlier file as it was. `outFile` must be a regular file or a new name in a folder that exists. `progress(done,
/// total)` is called as pages are written. Pages are read on `threads` worker threads (0: one a
/// core); the file's bytes are the same whatever the number. Returns an empty text on success,
/// else what went wrong. With `missingPages`, a page that is not there (or cannot be read) is left
/// out and named there, "<file>: no such file", and the rest is built; without it, it fails the
/// build like any other page refused.
QString BuildSearchDatabase(const std::vector<IndexSource> &sources, const QString &outFile,
                            const std::function<void(qsizetype done, qsizetype total)> &progress = {},
                            unsigned threads = 0, QStringList *missingPages = nullptr);

/// The same from rows whose texts are already known (the texts are stored as given).
QString BuildSearchDatabase(const std::vector<IndexRecord> &records, const QString &outFile, unsigned threads = 0);
