/*
 * Packs a document tree, with a search database built from it, into a Debian package, and can also
 * make the manifest alone for a tree and database that exist already. Pack copies and hashes the
 * tree into a staging folder, indexes the copy, writes the manifest, the package's documents and
 * its DEBIAN/ files, and lets dpkg-deb build the archive, which is then renamed into place. Each
 * step reads what earlier ones left on disk, so their order is fixed. MakeManifest goes the same
 * way to a manifest through manifestOf, but hashes the files where they lie. One edition date,
 * settled at the start, runs through everything that carries a date.
 */
#include "search/index/tool/CollectionPack.h"

#include "search/core/ReadGuard.h"
#include "search/core/SearchTypes.h"
#include "search/core/SqliteConnection.h"
#include "search/index/SearchIndexBuilder.h"
#include "search/index/tool/CollectionCheck.h"
#include "search/index/tool/CollectionFiles.h"
#include "search/index/tool/DebianNames.h"
#include "shell/core/TreeLayout.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>

namespace CollectionPack {

namespace {

// Mode 0644: the owner writes, everyone reads.
constexpr QFileDevice::Permissions kFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// Mode 0755, for the maintainer scripts and also for folders, where the execute bit is what lets a
// user enter.
constexpr QFileDevice::Permissions kProgram =
    kFile | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

QString native(const QString &path) {
    return QDir::toNativeSeparators(path);
}

// mkpath also succeeds for a folder that is there already. The rights are set outright because the
// umask of whoever runs the pack would otherwise decide them; they reach only the last folder of
// `path`, not parents made on the way.
bool makeFolder(const QString &path, QString *error) {
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, kProgram)) {
        *error = QStringLiteral("%1 qovluğu yaradıla bilmədi").arg(native(path));
        return false;
    }
    return true;
}

// The conditions run left to right and stop at the first that fails: open as a new file, write all
// the bytes, flush, then set the rights. A short write counts as a failure, as does a file that
// exists.
bool writeFile(const QString &path, const QByteArray &bytes, QFileDevice::Permissions permissions, QString *error) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(bytes) != bytes.size() || !f.flush() ||
        !f.setPermissions(permissions)) {
        *error = QStringLiteral("%1 yazıla bilmədi: %2").arg(native(path), f.errorString());
        return false;
    }
    return true;
}

// A maintainer script of the collection's package, with the collection's name and edition in it.
QByteArray script(const char *name, const QString &collection, const QString &edition) {
    // The scripts are Qt resources inside the program, so nothing need be installed beside it. An
    // empty result means the resource could not be opened, and Pack stops on it.
    QFile f(QStringLiteral(":/collection/%1").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.readAll().replace("@NAME@", collection.toUtf8()).replace("@EDITION@", edition.toUtf8());
}

// gzip -9n: compressed as Debian wants a changelog, without a name or a time in it. gzip is part of
// every Debian system.
QByteArray gzipped(const QByteArray &bytes, QString *error) {
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-9n"), QStringLiteral("-c")});
    if (!gzip.waitForStarted()) {
        *error = QStringLiteral("gzip işə salına bilmədi: %1").arg(gzip.errorString());
        return {};
    }
    gzip.write(bytes);
    // Closing the channel tells gzip that its input has ended. Without it gzip would wait for
    // more, and the wait below, which has no time limit, would not return.
    gzip.closeWriteChannel();
    gzip.waitForFinished(-1);
    if (gzip.exitStatus() != QProcess::NormalExit || gzip.exitCode() != 0) {
        *error = QStringLiteral("gzip xəta ilə bitdi: %1").arg(QString::fromLocal8Bit(gzip.readAllStandardError()));
        return {};
    }
    // Even empty input gives gzip's header and trailer, so callers can take an empty result as a
    // failure.
    return gzip.readAllStandardOutput();
}

// The C locale keeps the day and month names English whatever the user's language, and the time is
// turned to UTC to agree with the fixed +0000. For 0 it gives "Thu, 01 Jan 1970 00:00:00 +0000".
QString rfc2822(qint64 date) {
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(date).toUTC(),
                                 QStringLiteral("ddd, dd MMM yyyy hh:mm:ss +0000"));
}

// The files of the package beside DEBIAN/, relative to its root, sorted.
QStringList packageFiles(const QString &root, qint64 *installedKiB, QString *error) {
    QStringList files;
    qint64 kib = 0;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        // DEBIAN/ holds what dpkg reads about the package, not files it installs, so it enters
        // neither the sums nor the size. The slash in the second test keeps a name that merely
        // begins with DEBIAN in.
        if (relative == QLatin1String("DEBIAN") || relative.startsWith(QLatin1String("DEBIAN/"))) {
            continue;
        }
        // As dpkg-gencontrol counts: a KiB for each folder, each file's size rounded up to KiB.
        if (it.fileInfo().isDir()) {
            ++kib;
            continue;
        }
        // Adding 1023 before the division rounds up: 1 byte and 1024 bytes both count 1, 1025
        // bytes count 2, an empty file 0.
        kib += (it.fileInfo().size() + 1023) / 1024;
        files.append(relative);
    }
    CollectionFiles::SortPaths(files);
    *installedKiB = kib;
    Q_UNUSED(error);
    return files;
}

// Each line is the digest, two spaces and the path from the package's root without a leading
// slash, the form md5sum prints and dpkg expects. The lines follow the order of `files`, which
// packageFiles has sorted, so the same contents give the same text.
QByteArray md5sums(const QString &root, const QStringList &files, QString *error) {
    QByteArray out;
    for (const QString &file : files) {
        QFile f(QDir(root).filePath(file));
        QCryptographicHash hash(QCryptographicHash::Md5);
        if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f)) {
            *error = QStringLiteral("%1 oxuna bilmədi").arg(native(f.fileName()));
            return {};
        }
        out += hash.result().toHex() + "  " + file.toUtf8() + '\n';
    }
    return out;
}

// A paragraph of the long description: words on lines of at most 79 characters, each line begun with
// the space Debian's control file wants.
QString wrapped(const QString &paragraph) {
    QString out;
    QString line;
    for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        // 78 and the leading space make the 79. With 70 characters on the line, a word of 7 still
        // fits (70 + 1 + 7 = 78), while one of 8 begins the next line. A word longer than 78 is
        // not cut but stands on a line of its own.
        if (!line.isEmpty() && line.size() + 1 + word.size() > 78) {
            out += u' ' + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The loop writes a line out only when the next word overflows it, so the last one is still
    // pending here.
    return out + u' ' + line + u'\n';
}

QByteArray control(const Request &r, const CollectionManifest &m, qint64 installedKiB) {
    const QString package = QStringLiteral("karvenik-collection-") + r.name;
    // The first arg call fills %1 to %3 together; each later one fills the lowest number left, so
    // the size goes to %4 and the name to %5. Changing the order of the calls would swap them.
    QString text = QStringLiteral("Package: %1\n"
                                  "Version: %2\n"
                                  "Architecture: all\n"
                                  "Maintainer: %3\n"
                                  "Installed-Size: %4\n"
                                  "Provides: karvenik-collection\n"
                                  "Enhances: karvenik\n"
                                  "Section: misc\n"
                                  "Priority: optional\n"
                                  "Description: document collection %5 for Karvenik, edition %2\n")
                       .arg(package, r.edition, r.maintainer)
                       .arg(installedKiB)
                       .arg(r.name);
    text += wrapped(QStringLiteral("The document tree and the search database of the collection %1, edition %2 of "
                                   "%3, for Karvenik, the desktop reference of labour legislation: %4 pages, with "
                                   "the SHA-256 sums of every file in its manifest.")
                        .arg(r.name, r.edition, m.dateText().left(10))
                        .arg(m.pages));
    // A space and a dot is how a control file writes an empty line inside a description; a line
    // that is really empty would end the package's paragraph.
    text += QStringLiteral(" .\n");
    text += wrapped(QStringLiteral("Installing the package makes it the collection Karvenik shows; removing it "
                                   "returns Karvenik to the collection shown before."));
    return text.toUtf8();
}

// The year is that of the edition's date in UTC, not of the day of packing, so packing again later
// gives the same text.
QByteArray copyright(const Request &r, qint64 date) {
    return QStringLiteral("The collection %1 for Karvenik, edition %2, as published by its maintainer.\n"
                          "\n"
                          "Copyright %3 %4\n"
                          "\n"
                          "The documents of the collection and their texts are the publisher's; the\n"
                          "terms on which they are given are the publisher's.\n")
        .arg(r.name, r.edition, QDateTime::fromSecsSinceEpoch(date).toUTC().toString(QStringLiteral("yyyy")),
             r.maintainer)
        .toUtf8();
}

// The collection's pages are the documents Karvenik shows, not documentation of the package; postrm
// removes its alternative only on an upgrade, when its files are still there; and an edition's
// revision "-1" is the publisher's, not a first upload to Debian that would close a bug.
QByteArray lintianOverrides(const Request &r, const QString &changelogName) {
    QString text = QStringLiteral("package-contains-documentation-outside-usr-share-doc "
                                  "[usr/share/karvenik/collections/%1/%2/file/*]\n"
                                  "# postrm leaves the alternatives only on an upgrade, once the next edition is\n"
                                  "# unpacked and while this edition's files are still there.\n"
                                  "postrm-removes-alternative \"update-alternatives --remove\" [postrm:*]\n")
                       .arg(r.name, r.edition);
    // With a revision, as in "2.0-1", the override names the changelog under the name Pack has
    // chosen for it; both places decide by the same test for a hyphen.
    if (r.edition.contains(u'-')) {
        text += QStringLiteral("initial-upload-closes-no-bugs [usr/share/doc/karvenik-collection-%1/%2:1]\n")
                    .arg(r.name, changelogName);
    }
    return text.toUtf8();
}

// The layout is fixed by Debian's changelog format: two spaces before the change, one before the
// dashes of the closing line and two between the maintainer and the date.
QByteArray changelog(const Request &r, qint64 date) {
    return QStringLiteral("karvenik-collection-%1 (%2) unstable; urgency=medium\n"
                          "\n"
                          "  * Edition %2 of the collection %1.\n"
                          "\n"
                          " -- %3  %4\n")
        .arg(r.name, r.edition, r.maintainer, rfc2822(date))
        .toUtf8();
}

// The date of the edition and where it comes from.
std::pair<qint64, QString> editionDate(std::optional<qint64> sourceDateEpoch, qint64 newestMtime) {
    // The optional is tested, not the number, so a SOURCE_DATE_EPOCH of 0 counts as given. Without
    // one, the newest file's time serves, which stays the same however often an unchanged tree is
    // packed. The second value is kept in the manifest as the date's source.
    if (sourceDateEpoch) {
        return {*sourceDateEpoch, QStringLiteral("SOURCE_DATE_EPOCH")};
    }
    return {newestMtime, QStringLiteral("newest file")};
}

// The part that Pack and MakeManifest share. `files` holds the tree's files by their paths in the
// collection, without the database, which is added here. The page count is not filled in; both
// callers set it afterwards. Nothing is returned when the database cannot be hashed or has no
// fingerprint, and `error` then comes from the call that failed.
std::optional<CollectionManifest> manifestOf(const QString &name, const QString &edition,
                                             std::pair<qint64, QString> date,
                                             std::vector<CollectionManifest::File> files, const QString &database,
                                             const QStringList &missing, QString *error) {
    CollectionManifest m;
    m.name = name;
    m.edition = edition;
    m.date = date.first;
    m.dateSource = date.second;
    // The database has to be finished by now: a later write to it would make the digest, the size
    // and the fingerprint recorded here untrue.
    m.databaseSha256 = CollectionFiles::Sha256(database, error);
    if (m.databaseSha256.isEmpty()) {
        return std::nullopt;
    }
    m.databaseSize = QFileInfo(database).size();
    m.databaseFingerprint = CollectionCheck::DatabaseFingerprint(database, error);
    if (m.databaseFingerprint.isEmpty()) {
        return std::nullopt;
    }
    for (const QString &page : missing) {
        m.missingPages.append(page);
    }
    files.push_back({TreeLayout::databaseFile, m.databaseSha256});
    // The tree's files arrive sorted, but the database was added at the end and belongs by its
    // bytes before them: "DB/base.db" precedes "file/EM/1.htm", as D is 44 and f is 66 in hex. The
    // tree's digest is taken only after this, over the full list in its final order.
    std::sort(files.begin(), files.end(), [](const CollectionManifest::File &a, const CollectionManifest::File &b) {
        return a.path.toUtf8() < b.path.toUtf8();
    });
    m.files = std::move(files);
    m.treeSha256 = CollectionManifest::treeDigest(m.files);
    return m;
}

qint64 databaseRows(const QString &database) {
    // The build writes every page it read as one row; the count is kept among the speed tables' notes.
    try {
        // A database from outside: read under the search's own bounds.
        ReadGuard guard;
        guard.begin({}, ReadGuard::budgetFor(QFileInfo(database).size()));
        SqliteConnection db = SqliteConnection::openReadOnly(database, false, guard);
        SqliteStatement s = db.prepare("SELECT count(*) FROM serach");
        if (s.step()) {
            return s.text(0).toLongLong();
        }
    } catch (const SearchError &) {
    }
    // Reached when the query gives no row or the search code throws. No error is passed on, so a
    // count of 0 can also stand for a database that could not be read.
    return 0;
}

// The catalogue's pages, by their place in the tree ("DNDS/13.htm"), from the builder's reasons.
QStringList treePlaces(const QStringList &reasons, const QString &treeRoot) {
    QStringList places;
    // The closing slash makes the prefix end at a folder's name: with the root "/srv/tree", a page
    // in "/srv/tree2" does not match.
    const QString root = QDir::cleanPath(treeRoot) + u'/';
    for (const QString &reason : reasons) {
        // Takes the path before the first ": ", so "/srv/tree/DNDS/13.htm: reason" comes down to
        // "DNDS/13.htm" in the end. MakeManifest passes bare paths, which section returns whole.
        QString file = reason.section(QStringLiteral(": "), 0, 0);
        file = QDir::fromNativeSeparators(file);
        // A path that does not lie under the root is kept whole.
        places.append(file.startsWith(root) ? file.mid(root.size()) : file);
    }
    return places;
}

} // namespace

QString MaintainerProblem(const QString &text) {
    // Wants a name without angle brackets, exactly one space, then an address in angle brackets
    // with one @ and no spaces in it. The character before that space may not be a space itself,
    // so two spaces before the bracket are refused. Being static, the expression is compiled once.
    static const QRegularExpression form(QStringLiteral("^[^<>\\n]*[^<>\\s] <[^<>@\\s]+@[^<>@\\s]+>$"));
    if (!form.match(text).hasMatch()) {
        return QStringLiteral("--maintainer \"Ad <ünvan>\" şəklində olmalıdır, \"%1\" deyil").arg(text);
    }
    return {};
}

// Nothing is returned both when the variable is unset and when its value is refused; only the
// second sets `error`, so the caller has to look at it to tell them apart.
std::optional<qint64> SourceDateEpoch(QString *error) {
    const QByteArray value = qgetenv("SOURCE_DATE_EPOCH");
    if (value.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 seconds = value.toLongLong(&ok);
    // toLongLong would read "+5" as 5, so a leading plus needs a test of its own. Negative numbers
    // and text that is not a number are refused with it.
    if (!ok || seconds < 0 || value.startsWith('+')) {
        *error = QStringLiteral("SOURCE_DATE_EPOCH dəyəri \"%1\" saniyə sayı deyil").arg(QString::fromLatin1(value));
        return std::nullopt;
    }
    return seconds;
}

std::optional<CollectionManifest> MakeManifest(const ManifestRequest &r, QString *error) {
    const CollectionFiles::Listing listing = CollectionFiles::List(r.tree);
    if (!listing.error.isEmpty()) {
        *error = listing.error;
        return std::nullopt;
    }
    std::vector<CollectionManifest::File> files;
    // The same resolved folder that List walked, so its relative paths can be joined to this one
    // even when `r.tree` is a link.
    const QDir tree(QFileInfo(r.tree).canonicalFilePath());
    for (const QString &file : listing.files) {
        const QByteArray sha = CollectionFiles::Sha256(tree.filePath(file), error);
        if (sha.isEmpty()) {
            return std::nullopt;
        }
        files.push_back({TreeLayout::inCollection(file), sha});
    }
    QStringList missing;
    // No index is built here that could report absent pages, so each page of the catalogue is
    // looked up on disk.
    for (const IndexSource &source : CatalogueSources(tree.path())) {
        if (!QFileInfo::exists(source.file)) {
            missing.append(source.file);
        }
    }
    std::optional<CollectionManifest> m =
        manifestOf(r.name, r.edition, editionDate(r.sourceDateEpoch, listing.newestMtime), std::move(files), r.database,
                   treePlaces(missing, tree.path()), error);
    if (m) {
        m->pages = databaseRows(r.database);
    }
    return m;
}

// `package` is set only after the final rename, so until then a return carries an error and no
// package. The staging folder goes with `stage` on every return, and half-made files with it.
Result Pack(const Request &r) {
    Result result;
    const auto progress = [&](const QString &phase, qsizetype done, qsizetype total) {
        if (r.progress) {
            r.progress(phase, done, total);
        }
    };
    // The listing comes before anything is written, so a tree that cannot be packed is refused
    // without leaving a trace.
    const CollectionFiles::Listing listing = CollectionFiles::List(r.tree);
    if (!listing.error.isEmpty()) {
        result.error = listing.error;
        return result;
    }
    const auto date = editionDate(r.sourceDateEpoch, listing.newestMtime);
    const QString package = QStringLiteral("karvenik-collection-%1_%2_all.deb").arg(r.name, r.edition);
    const QString target = QDir(r.outDir).absoluteFilePath(package);
    // The package is made in a folder beside its file, and renamed into place only when whole.
    QTemporaryDir stage(QDir(r.outDir).absoluteFilePath(QStringLiteral(".karvenik-pack-XXXXXX")));
    if (!stage.isValid()) {
        result.error =
            QStringLiteral("%1 içində qovluq yaradıla bilmədi: %2").arg(native(r.outDir), stage.errorString());
        return result;
    }
    const QString root = stage.filePath(QStringLiteral("root"));
    const QString collection = root + QStringLiteral("/usr/share/karvenik/collections/%1/%2").arg(r.name, r.edition);
    const QString docs = root + QStringLiteral("/usr/share/doc/karvenik-collection-") + r.name;
    const QString overrides = root + QStringLiteral("/usr/share/lintian/overrides");
    for (const QString &folder : {root + QStringLiteral("/DEBIAN"), collection + u'/' + TreeLayout::treeFolder,
                                  QFileInfo(collection + u'/' + TreeLayout::databaseFile).path(), docs, overrides}) {
        if (!makeFolder(folder, &result.error)) {
            return result;
        }
    }
    // Every folder from the root down is the package's, with the same rights.
    for (const QString &deepest : {collection, docs, overrides}) {
        // makeFolder gave its rights only to the last folder of each path; this climbs through the
        // parents, for `docs` through usr/share/doc, usr/share and usr. It stops once the path is
        // no longer than the root's.
        for (QString folder = deepest; folder.size() > root.size(); folder = QFileInfo(folder).path()) {
            QFile::setPermissions(folder, kProgram);
        }
    }
    // The root's own rights matter as well, since dpkg-deb records them for the package's top
    // entry.
    QFile::setPermissions(root, kProgram);

    // The tree, copied and hashed in one read.
    const QDir source(QFileInfo(r.tree).canonicalFilePath());
    const QDir copy(collection + u'/' + TreeLayout::treeFolder);
    // Folders come before files because CopyAndHash creates none. Every folder is listed itself,
    // so each gets its rights here, and empty ones are carried over too.
    for (const QString &folder : listing.folders) {
        if (!makeFolder(copy.filePath(folder), &result.error)) {
            return result;
        }
    }
    std::vector<CollectionManifest::File> files;
    for (qsizetype i = 0; i < listing.files.size(); ++i) {
        const QString &file = listing.files[i];
        // The digest is of the bytes that went into the copy, so the manifest agrees with the
        // package even if the source changes during the pack.
        const QByteArray sha = CollectionFiles::CopyAndHash(source.filePath(file), copy.filePath(file), &result.error);
        if (sha.isEmpty() || !QFile::setPermissions(copy.filePath(file), kFile)) {
            // A failed copy has given its reason already; only a failure to set the rights arrives
            // without one.
            if (result.error.isEmpty()) {
                result.error = QStringLiteral("%1 faylının icazələri qoyula bilmədi").arg(native(copy.filePath(file)));
            }
            return result;
        }
        files.push_back({TreeLayout::inCollection(file), sha});
        progress(QStringLiteral("copying"), i + 1, listing.files.size());
    }

    // The database, from the copy.
    const QString database = collection + u'/' + TreeLayout::databaseFile;
    QStringList missing;
    // Indexing the copy ties the database to the very files the manifest lists. The return value
    // goes straight into `error`, where an empty text means success.
    result.error = BuildSearchDatabase(
        CatalogueSources(copy.path()), database,
        [&](qsizetype done, qsizetype total) { progress(QStringLiteral("indexing"), done, total); }, r.threads,
        &missing);
    if (!result.error.isEmpty()) {
        return result;
    }
    result.missing = treePlaces(missing, copy.path());
    // Checked after `result.missing` is filled, so the caller can still name the pages when this
    // stops the pack.
    if (r.strict && !missing.isEmpty()) {
        result.error = QStringLiteral("kataloqun %1 səhifəsi yoxdur (--strict)").arg(missing.size());
        return result;
    }
    if (!QFile::setPermissions(database, kFile)) {
        result.error = QStringLiteral("%1 faylının icazələri qoyula bilmədi").arg(native(database));
        return result;
    }
    std::optional<CollectionManifest> manifest =
        manifestOf(r.name, r.edition, date, std::move(files), database, result.missing, &result.error);
    if (!manifest) {
        return result;
    }
    // Has to come before manifest->text() is written below, or the file would lack the count.
    manifest->pages = databaseRows(database);
    result.manifest = *manifest;

    // The package's own files.
    const QByteArray log = gzipped(changelog(r, date.first), &result.error);
    // A version with a revision is Debian's "non-native" kind, whose changelog has another name.
    const QString logName =
        r.edition.contains(u'-') ? QStringLiteral("changelog.Debian.gz") : QStringLiteral("changelog.gz");
    // The chain stops at the first step that fails and leaves that step's reason in `error`. These
    // files lie outside DEBIAN/, so they must all be written before packageFiles gathers the
    // contents, or md5sums would lack them.
    if (log.isEmpty() || !writeFile(collection + QStringLiteral("/manifest"), manifest->text(), kFile, &result.error) ||
        !writeFile(docs + QStringLiteral("/copyright"), copyright(r, date.first), kFile, &result.error) ||
        !writeFile(overrides + u'/' + QStringLiteral("karvenik-collection-") + r.name, lintianOverrides(r, logName),
                   kFile, &result.error) ||
        !writeFile(docs + u'/' + logName, log, kFile, &result.error)) {
        return result;
    }
    for (const char *name : {"postinst", "prerm", "postrm"}) {
        const QByteArray text = script(name, r.name, r.edition);
        if (text.isEmpty()) {
            result.error = QStringLiteral("karvenik-db içində paketin %1 skripti yoxdur").arg(QLatin1String(name));
            return result;
        }
        // dpkg runs these scripts directly, and dpkg-deb refuses to build with one that is not
        // executable.
        if (!writeFile(root + QStringLiteral("/DEBIAN/") + QLatin1String(name), text, kProgram, &result.error)) {
            return result;
        }
    }
    qint64 installedKiB = 0;
    // Run once everything to be installed is in place. The control file comes last because it
    // carries the size counted here; it and md5sums lie in DEBIAN/ and are not counted themselves.
    const QStringList contents = packageFiles(root, &installedKiB, &result.error);
    const QByteArray sums = md5sums(root, contents, &result.error);
    if (sums.isEmpty() || !writeFile(root + QStringLiteral("/DEBIAN/md5sums"), sums, kFile, &result.error) ||
        !writeFile(root + QStringLiteral("/DEBIAN/control"), control(r, *manifest, installedKiB), kFile,
                   &result.error)) {
        return result;
    }

    // dpkg-deb writes the archive: files owned by root, in the order of their names, every time at
    // most the edition's date (SOURCE_DATE_EPOCH), compressed with xz on up to four threads:
    // dpkg-deb 1.21's xz output is the same on one thread as on eight, and each thread takes some
    // 100 MB, so four keep a large collection's pack within 400 MB at nearly the speed of eight.
    progress(QStringLiteral("packing"), 0, 1);
    const QString building = stage.filePath(package);
    QProcess deb;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set even when the date came from the newest file, so dpkg-deb uses the edition's date and
    // not the time of packing.
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::number(date.first));
    deb.setProcessEnvironment(environment);
    // Merged, so that dpkg-deb's complaints on standard error are in what readAll returns for the
    // message below.
    deb.setProcessChannelMode(QProcess::MergedChannels);
    deb.start(QStringLiteral("dpkg-deb"),
              {QStringLiteral("--root-owner-group"), QStringLiteral("-Zxz"), QStringLiteral("--threads-max=4"),
               QStringLiteral("--build"), root, building});
    if (!deb.waitForStarted()) {
        result.error = QStringLiteral("dpkg-deb işə salına bilmədi: %1").arg(deb.errorString());
        return result;
    }
    // No time limit, as compressing a large collection can take long. QProcess goes on reading the
    // output while it waits, so dpkg-deb does not stall on a full pipe.
    deb.waitForFinished(-1);
    if (deb.exitStatus() != QProcess::NormalExit || deb.exitCode() != 0) {
        result.error =
            QStringLiteral("dpkg-deb paketi qura bilmədi: %1").arg(QString::fromLocal8Bit(deb.readAll()).trimmed());
        return result;
    }
    progress(QStringLiteral("packing"), 1, 1);
    std::error_code ec;
    // The staging folder lies in the output folder, which keeps both names on one file system,
    // where a rename is a single step; across two it would fail. An older package of the same name
    // is replaced on Linux. UTF-16 carries names with letters beyond ASCII whatever the locale.
    std::filesystem::rename(std::filesystem::path(building.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), ec);
    if (ec) {
        result.error = QStringLiteral("%1: %2").arg(native(target), QString::fromLocal8Bit(ec.message()));
        return result;
    }
    result.package = target;
    return result;
}

} // namespace CollectionPack
