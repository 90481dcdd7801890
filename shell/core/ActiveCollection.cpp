/*
 * Finds which tree and database the program shows by testing the candidate places in a fixed order
 * and filling one record for the first that has both. Package and sample folders share one path
 * through collectionFolder and folderCollection, while the layout's own tree is handled inline
 * because its tree and database lie in different folders. RunningCollection keeps the first answer
 * for the life of the process, and describe() turns the record into a line of text.
 */
#include "shell/core/ActiveCollection.h"
#include "shell/core/TreeLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString withSlash(const QString &folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The real folder of `place` when it holds a tree and a database, else empty.
QString collectionFolder(const QString &place) {
    // Follows the links and gives an empty string when the place does not exist. Both tests and
    // the returned folder use this one resolved path, so tree and database come from the same
    // edition.
    const QString real = QFileInfo(place).canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real + u'/' + TreeLayout::treeFolder).isDir() ||
        !QFileInfo(real + u'/' + TreeLayout::databaseFile).isFile()) {
        return {};
    }
    return real;
}

// A missing file leaves all three manifest fields empty, while an unreadable one sets manifestFile
// and manifestError but no manifest. Callers tell the two cases apart by the error text.
void readManifest(ActiveCollection &c, const QString &file) {
    if (!QFileInfo::exists(file)) {
        return;
    }
    c.manifestFile = file;
    c.manifest = CollectionManifest::read(file, true, &c.manifestError);
}

ActiveCollection folderCollection(ActiveCollection::Kind kind, const QString &folder) {
    ActiveCollection c;
    c.kind = kind;
    c.appDir = withSlash(folder);
    c.tree = c.appDir + TreeLayout::treeFolder;
    c.database = c.appDir + TreeLayout::databaseFile;
    readManifest(c, c.appDir + QStringLiteral("manifest"));
    // Here a manifest is expected, so its absence, which readManifest passes over silently, is
    // turned into an error for describe() to show.
    if (!c.manifest && c.manifestError.isEmpty()) {
        c.manifestError = QStringLiteral("no such file");
        c.manifestFile = c.appDir + QStringLiteral("manifest");
    }
    return c;
}

} // namespace

ActiveCollection ResolveCollection(const QString &programDir) {
    const QString program = QDir::cleanPath(QDir::fromNativeSeparators(programDir));
    // The program folder's parent: "/usr/lib/karvenik/program" gives "/usr/lib/karvenik".
    const QString layout = QDir::cleanPath(program + QStringLiteral("/.."));
    if (const QString folder = collectionFolder(layout + QStringLiteral("/collection")); !folder.isEmpty()) {
        return folderCollection(ActiveCollection::Kind::Package, folder);
    }
    ActiveCollection local;
    local.appDir = withSlash(program);
    local.tree = local.appDir + TreeLayout::treeFolder;
    // The database lies beside the program folder, not in it, so it is built from the layout,
    // unlike the tree.
    local.database = layout + u'/' + TreeLayout::databaseFile;
    if (QFileInfo(local.tree).isDir() && QFileInfo(local.database).isFile()) {
        local.kind = ActiveCollection::Kind::Local;
        // Resolved now: the links of the installed layout lead to /var/lib/karvenik.
        local.tree = QFileInfo(local.tree).canonicalFilePath();
        // Must come before the manifest is looked up, since that path starts from the real
        // database folder: /var/lib/karvenik/DB/base.db leads to /var/lib/karvenik/DB/../manifest.
        // appDir stays the program folder.
        local.database = QFileInfo(local.database).canonicalFilePath();
        // A tree built by hand carries a manifest only when its administrator wrote one beside DB/.
        readManifest(local, QFileInfo(local.database).absolutePath() + QStringLiteral("/../manifest"));
        return local;
    }
    if (const QString folder = collectionFolder(layout + QStringLiteral("/sample")); !folder.isEmpty()) {
        return folderCollection(ActiveCollection::Kind::Sample, folder);
    }
    // The kind is still None here, and the unresolved paths go along so that describe() can say
    // where a tree was expected.
    return local;
}

const ActiveCollection &RunningCollection() {
    // The first call needs the application object to exist, because the program's folder is asked
    // of it.
    static const ActiveCollection running = ResolveCollection(QCoreApplication::applicationDirPath());
    return running;
}

QString ActiveCollection::describe() const {
    if (manifest) {
        // The first ten characters of the date text are the day: "2024-06-01T00:00:00Z" gives
        // "2024-06-01".
        return QStringLiteral("Kolleksiya: %1, nəşr %2, %3")
            .arg(manifest->name, manifest->edition, manifest->dateText().left(10));
    }
    switch (kind) {
    case Kind::Local:
        return QStringLiteral("Kolleksiya: %1, əl ilə qurulub (manifesti yoxdur)").arg(QDir::toNativeSeparators(tree));
    case Kind::None:
        return QStringLiteral("Kolleksiya: tapılmadı (%1)").arg(QDir::toNativeSeparators(tree));
    // Package and Sample come here when their manifest is missing or could not be read;
    // manifestError holds the reason.
    default:
        return QStringLiteral("Kolleksiya: %1, manifesti oxunmadı (%2)")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(appDir)), manifestError);
    }
}
