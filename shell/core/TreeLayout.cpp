#include "shell/core/TreeLayout.h"

namespace {

// A path relative to the tree in the tree's own spelling, relative to the program folder.
QString urlOf(const QString &pathInTree) {
    return QString(TreeLayout::treeFolder) + u'\\' + QString(pathInTree).replace(u'/', u'\\');
}

} // namespace

namespace TreeLayout {

QString pageInTree(Section section, int number) {
    return QStringLiteral("%1/%2.htm").arg(Sections::of(section).folder).arg(number);
}

QString pageUrl(Section section, int number) {
    return urlOf(pageInTree(section, number));
}

QString penaltiesUrl() {
    return urlOf(penaltiesPage);
}

QString inCollection(const QString &pathInTree) {
    return QString(treeFolder) + u'/' + pathInTree;
}

bool isInTree(const QString &pathInCollection) {
    return pathInCollection.size() > treeFolder.size() + 1 && pathInCollection.startsWith(treeFolder) &&
           pathInCollection[treeFolder.size()] == u'/';
}

} // namespace TreeLayout
