#pragma once

#include <QString>

/// What tells one file from another at a path: the file system's own identity of the file (device and
/// inode), its size and the time of its last change. A database replaced by rename, or changed in
/// place, has another identity, so the search notices it at the next search and opens it afresh.
/// On Unix, stat; Windows goes through Qt.
///   FileIdentity::of("/usr/lib/karvenik/DB/base.db") == FileIdentity::of(same file)   #=> true
struct FileIdentity {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long changedNs = 0;

    static FileIdentity of(const QString &file);
    bool operator==(const FileIdentity &other) const = default;
};
