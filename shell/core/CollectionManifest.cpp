/*
 * Writes a collection's manifest as text and reads it back under strict checks. read() guards the
 * file's kind and size and loads either the head or the whole, then hands the bytes to parse(),
 * which goes line by line through the head and then the file lines. text() and parse() must agree
 * on keys, separators and order, and treeDigest() hashes the same line form that text() writes.
 * The error pointer is written without a test, so callers must pass a real one.
 */
#include "shell/core/CollectionManifest.h"
#include "shell/core/TreeLayout.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QByteArray kFormat = QByteArrayLiteral("karvenik-collection 1");

// Upper-case digits are refused, so equal digests are also equal as bytes.
bool isHexDigest(const QByteArray &value) {
    return value.size() == 64 && std::all_of(value.begin(), value.end(),
                                             [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Accepts plain digits only, with no sign or space. Eighteen digits at most, 999999999999999999,
// stay below the limit of qint64, so the conversion cannot overflow. On failure the target keeps
// its value.
bool readNumber(const QByteArray &value, qint64 *number) {
    if (value.isEmpty() || value.size() > 18 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    *number = value.toLongLong();
    return true;
}

} // namespace

QString CollectionManifest::dateText() const {
    // In UTC, Qt's ISO form ends in "Z", which parse() insists on.
    return QDateTime::fromSecsSinceEpoch(date).toUTC().toString(Qt::ISODate);
}

QByteArray CollectionManifest::treeDigest(const std::vector<File> &files) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const File &f : files) {
        // Lines outside the tree, such as that of DB/base.db, are left out, so a rebuilt database
        // alone does not change the digest. The order of the files does, because the lines are
        // hashed as they come.
        if (TreeLayout::isInTree(f.path)) {
            hash.addData(f.sha256 + "  " + f.path.toUtf8() + '\n');
        }
    }
    return hash.result().toHex();
}

bool CollectionManifest::isSafePath(const QString &path) {
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\')) {
        return false;
    }
    if (std::any_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; })) {
        return false;
    }
    // The split keeps empty parts, so "file//1.htm" and "file/EM/" are both refused by the test
    // for an empty part.
    const QStringList parts = path.split(u'/');
    return std::none_of(parts.begin(), parts.end(), [](const QString &part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

QByteArray CollectionManifest::text() const {
    QByteArray out;
    const auto line = [&](const char *key, const QByteArray &value) { out += key + QByteArray(": ") + value + '\n'; };
    line("Format", kFormat);
    line("Name", name.toUtf8());
    line("Edition", edition.toUtf8());
    line("Date", dateText().toUtf8());
    line("Date-Source", dateSource.toUtf8());
    line("Pages", QByteArray::number(pages));
    // The names are joined by single spaces and split at spaces again by parse(), so a path with a
    // space in it would come back as two.
    if (!missingPages.isEmpty()) {
        line("Missing-Pages", missingPages.join(u' ').toUtf8());
    }
    line("Tree-SHA256", treeSha256);
    line("Database-Size", QByteArray::number(databaseSize));
    line("Database-SHA256", databaseSha256);
    line("Database-Fingerprint", databaseFingerprint);
    out += '\n';
    for (const File &f : files) {
        out += f.sha256 + "  " + f.path.toUtf8() + '\n';
    }
    return out;
}

std::optional<CollectionManifest> CollectionManifest::parse(const QByteArray &text, bool headOnly, QString *error) {
    CollectionManifest m;
    // Records the reason with a line number counted from 1 and yields the empty result, so each
    // check can end the parse in one return.
    const auto fail = [&](qsizetype lineNumber, const QString &why) {
        *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
        return std::nullopt;
    };
    qsizetype from = 0;
    qsizetype number = 0;
    bool inHead = true;
    QStringList seen;
    QByteArray previous;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        // A last line without its break may have been cut short, so it is refused, not taken as
        // complete.
        if (end < 0) {
            return fail(number + 1, QStringLiteral("the last line has no line break"));
        }
        const QByteArray line = text.mid(from, end - from);
        from = end + 1;
        ++number;
        if (inHead) {
            if (line.isEmpty()) {
                inHead = false;
                // inHead is cleared before the break, so the check for the blank line after the
                // loop holds in both modes.
                if (headOnly) {
                    break;
                }
                continue;
            }
            const qsizetype colon = line.indexOf(": ");
            // Splits at the first colon followed by a space, so the colons in "Date:
            // 2024-06-01T00:00:00Z" stay in the value. An index of 0 means an empty key and is
            // refused like a missing separator.
            if (colon <= 0) {
                return fail(number, QStringLiteral("not \"Key: value\""));
            }
            const QString key = QString::fromLatin1(line.left(colon));
            const QByteArray value = line.mid(colon + 2);
            if (seen.contains(key)) {
                return fail(number, QStringLiteral("%1 given twice").arg(key));
            }
            seen.append(key);
            bool ok = true;
            if (key == QLatin1String("Format")) {
                ok = value == kFormat;
            } else if (key == QLatin1String("Name")) {
                m.name = QString::fromUtf8(value);
            } else if (key == QLatin1String("Edition")) {
                m.edition = QString::fromUtf8(value);
            } else if (key == QLatin1String("Date")) {
                const QDateTime d = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODate);
                // Without the "Z" Qt would read the time as local, and the same manifest would
                // give different seconds in different time zones.
                ok = d.isValid() && value.endsWith('Z');
                m.date = d.toSecsSinceEpoch();
            } else if (key == QLatin1String("Date-Source")) {
                m.dateSource = QString::fromUtf8(value);
            } else if (key == QLatin1String("Pages")) {
                ok = readNumber(value, &m.pages);
            } else if (key == QLatin1String("Missing-Pages")) {
                m.missingPages = QString::fromUtf8(value).split(u' ', Qt::SkipEmptyParts);
            } else if (key == QLatin1String("Tree-SHA256")) {
                // Only the digest's form is checked; parse() does not compare it with treeDigest()
                // of the listed files.
                ok = isHexDigest(value);
                m.treeSha256 = value;
            } else if (key == QLatin1String("Database-Size")) {
                ok = readNumber(value, &m.databaseSize);
            } else if (key == QLatin1String("Database-SHA256")) {
                ok = isHexDigest(value);
                m.databaseSha256 = value;
            } else if (key == QLatin1String("Database-Fingerprint")) {
                ok = !value.isEmpty();
                m.databaseFingerprint = value;
            } // other keys are left to later formats
            // An unknown key leaves ok true and passes, but giving it twice still fails, since it
            // was added to seen.
            if (!ok) {
                return fail(number, QStringLiteral("%1 is not valid").arg(key));
            }
            continue;
        }
        // sha256sum's form: 64 digits, two spaces, the path.
        if (line.size() < 67 || line.mid(64, 2) != "  " || !isHexDigest(line.left(64))) {
            return fail(number, QStringLiteral("not \"<sha256>  <path>\""));
        }
        // The path begins at byte 66, after 64 digits and two spaces; the minimum length of 67
        // leaves it at least one byte.
        const QByteArray pathBytes = line.mid(66);
        const QString path = QString::fromUtf8(pathBytes);
        if (!isSafePath(path) || (!TreeLayout::isInTree(path) && path != TreeLayout::databaseFile)) {
            return fail(number, QStringLiteral("the path %1 is not one of a collection").arg(path));
        }
        // The strict comparison catches a wrong order and a repeated path in one test. It works on
        // the UTF-8 bytes, so "DB/base.db" sorts before "file/EM/1.htm" because "D" is below "f".
        // previous is null only before the first file line.
        if (!previous.isNull() && !(previous < pathBytes)) {
            return fail(number, QStringLiteral("the paths are not sorted, or one is given twice"));
        }
        previous = pathBytes;
        m.files.push_back({path, line.left(64)});
    }
    // Date-Source, Pages, Missing-Pages and Database-Fingerprint may be absent; their fields then
    // keep their defaults.
    for (const char *key : {"Format", "Name", "Edition", "Date", "Tree-SHA256", "Database-SHA256", "Database-Size"}) {
        if (!seen.contains(QLatin1String(key))) {
            *error = QStringLiteral("%1 is missing").arg(QLatin1String(key));
            return std::nullopt;
        }
    }
    // A head-only text may end without the blank line, but a full one may not.
    if (inHead && !headOnly) {
        *error = QStringLiteral("no blank line after the head");
        return std::nullopt;
    }
    return m;
}

std::optional<CollectionManifest> CollectionManifest::read(const QString &file, bool headOnly, QString *error) {
    const QFileInfo info(file);
    if (!info.isFile()) {
        *error = info.exists() ? QStringLiteral("not a regular file") : QStringLiteral("no such file");
        return std::nullopt;
    }
    // Checked before opening, so an oversized file is refused without any of it being loaded.
    if (info.size() > MaxBytes) {
        *error = QStringLiteral("larger than %1 MB").arg(MaxBytes / (1024 * 1024));
        return std::nullopt;
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return std::nullopt;
    }
    QByteArray text;
    if (headOnly) {
        // The head is a few hundred bytes; the file lines need not be read at start-up.
        while (!f.atEnd() && text.size() < 64 * 1024) {
            // readLine keeps the line break, so the blank line is exactly "\n" and parse() gets
            // the breaks it requires. The loop's limit bounds the reading when no blank line turns
            // up.
            const QByteArray line = f.readLine(64 * 1024);
            text += line;
            if (line == "\n") {
                break;
            }
        }
    } else {
        text = f.read(MaxBytes);
    }
    return parse(text, headOnly, error);
}
