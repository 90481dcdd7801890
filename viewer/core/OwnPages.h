#pragma once

#include <QByteArray>
#include <QString>

/// The viewer's own pages, shown in place of a document it will not or cannot show, in the program's
/// language: a page outside the collection, a missing or unreadable one, one too large to show, and a
/// page whose renderer stopped, and one the user stopped while it would not come. Each is a small HTML page in UTF-8
/// that names the address it stands for, escaped, so that an address never becomes markup.
///
///   OwnPages::html(OwnPages::Kind::Outside, u"/etc/passwd"_s)
///       #=> "<!DOCTYPE html>...<h1>Sənəd kolleksiyadan kənardadır</h1>...<code>/etc/passwd</code>..."
namespace OwnPages {

enum class Kind { Outside, Missing, TooLarge, Stopped, Cancelled };

/// The heading of the page of `kind` (also its title).
QString heading(Kind kind);

/// The page of `kind` for the document at `address` (a path or an address as the user would read it);
/// `bytes` is the document's size, which the page for a document too large to show names.
QByteArray html(Kind kind, const QString &address, qint64 bytes = 0);

} // namespace OwnPages
