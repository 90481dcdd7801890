#include "catalogue/core/DocumentTree.h"

#include <QDir>
#include <QFileInfo>

namespace {

// File names compare as the file system compares them.
constexpr Qt::CaseSensitivity FileNameCase =
#if defined(Q_OS_WIN)
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

QString withSlash(const QString &folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

DocumentTree::DocumentTree(const QString &root) {
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(root));
    m_lexical = withSlash(cleaned);
    const QFileInfo info(cleaned);
    if (info.isDir()) {
        m_root = withSlash(info.canonicalFilePath());
    }
}

bool DocumentTree::holds(const QString &resolved) const {
    return !m_root.isEmpty() && withSlash(resolved).startsWith(m_root, FileNameCase);
}

DocumentTree::Lookup DocumentTree::lookup(const QString &path) const {
    // The tree's pages were written on Windows: a backslash in a link or a search hit's address is a
    // separator there, and no page's name holds one.
    const QString cleaned = QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    const QFileInfo info(cleaned);
    const QString resolved = info.canonicalFilePath(); // empty when nothing is there
    if (resolved.isEmpty()) {
        // Nothing to resolve: inside or outside by the spelling alone.
        const bool inside = !m_root.isEmpty() && (withSlash(cleaned).startsWith(m_lexical, FileNameCase) ||
                                                  withSlash(cleaned).startsWith(m_root, FileNameCase));
        return {inside ? Verdict::Missing : Verdict::Outside, {}, 0};
    }
    if (!holds(resolved)) {
        return {Verdict::Outside, {}, 0};
    }
    const QFileInfo target(resolved);
    // isFile() is false for folders, pipes, sockets and device nodes: none of them is opened.
    if (!target.isFile()) {
        return {Verdict::NotAPage, {}, 0};
    }
    if (!target.isReadable()) {
        return {Verdict::Missing, {}, 0};
    }
    if (target.size() > MaxPageBytes) {
        return {Verdict::TooLarge, resolved, target.size()};
    }
    return {Verdict::Page, resolved, target.size()};
}
