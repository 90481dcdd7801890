#pragma once

#include <QString>
#include <QtGlobal>

/// The document tree the viewer shows and the index build reads: one folder, resolved once (links and
/// `..` followed), and every page held inside it. A page is a regular file whose resolved path lies inside the resolved
/// root; anything else is answered with what it is, and nothing outside the tree is ever opened. The
/// root itself may be a link (a package keeps the publisher's tree elsewhere and links it in).
///
///   DocumentTree tree(u"/usr/lib/karvenik/program/file"_s);            // -> /var/lib/karvenik/file
///   tree.lookup(u"/usr/lib/karvenik/program/file/EM/3.htm"_s).verdict   #=> Page
///   tree.lookup(u"/usr/lib/karvenik/program/file/../karvenik"_s).verdict #=> Outside
///   tree.lookup(u"/usr/lib/karvenik/program/file/EM/99.htm"_s).verdict  #=> Missing
class DocumentTree {
public:
    DocumentTree() = default;
    /// The tree under `root`, resolved now; a root that does not exist holds no page at all.
    explicit DocumentTree(const QString &root);

    enum class Verdict {
        Page,     ///< a regular file inside the tree, not larger than MaxPageBytes
        Outside,  ///< resolves to a place outside the tree
        Missing,  ///< inside the tree, but nothing is there or it cannot be read
        NotAPage, ///< inside the tree, but a folder, a pipe, a device or another special file
        TooLarge, ///< a page larger than MaxPageBytes
    };
    struct Lookup {
        Verdict verdict = Verdict::Missing;
        QString file; ///< the resolved path, for a Page (and TooLarge)
        qint64 size = 0;
    };

    /// What the absolute path `path` is in the tree. Reads only the file system's metadata.
    Lookup lookup(const QString &path) const;

    /// The resolved root with a trailing '/', or empty when it does not exist.
    const QString &root() const { return m_root; }

    /// Whether the resolved path `resolved` lies inside the tree; a comparison of paths, no I/O.
    bool holds(const QString &resolved) const;

    /// The largest page shown. A page's layout takes some 50 times its size in memory, so a page much
    /// larger than any legal text drives the engine out of memory; such a file is refused instead.
    static constexpr qint64 MaxPageBytes = 64 * 1024 * 1024;

private:
    QString m_root;    // resolved, with a trailing '/'
    QString m_lexical; // as given, cleaned, with a trailing '/'
};
