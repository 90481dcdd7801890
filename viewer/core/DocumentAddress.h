#pragma once

#include <QString>
#include <QUrl>

/// The addresses of the viewer's pages: a scheme of the program's own that carries a page's file path
/// as it stands, so a page's relative links resolve exactly as they do between the files, and every
/// request a page makes comes back to the program, which answers only from the document tree.
///
///   DocumentAddress::fromPath(u"/usr/lib/karvenik/program/file/EM/3.htm"_s)
///       #=> karvenik:/usr/lib/karvenik/program/file/EM/3.htm
///   DocumentAddress::fromPath(u"C:/Lex/program/file/EM/3.htm"_s)   #=> karvenik:/C:/Lex/program/file/EM/3.htm
///   DocumentAddress::toPath(QUrl(u"karvenik:/opt/k/a%20b.htm"_s))  #=> "/opt/k/a b.htm"
namespace DocumentAddress {

/// The scheme's name, as the engine knows it.
inline constexpr char Scheme[] = "karvenik";

/// The address of the file at `path` (absolute; either separator).
QUrl fromPath(const QString &path);

/// The file path an address of the scheme carries; empty for any other address.
QString toPath(const QUrl &url);

/// True for an address of the scheme.
bool isDocumentAddress(const QUrl &url);

} // namespace DocumentAddress
