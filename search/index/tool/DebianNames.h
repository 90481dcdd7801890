#pragma once

#include <QString>

/// The names a collection's package is made of, held to Debian's rules, since they become the
/// package's name, its version, its file's name and two folders of the installed system.
namespace DebianNames {

/// Why NAME cannot name a collection, or empty when it can. The package is
/// karvenik-collection-NAME, so NAME follows Debian's rule for package names: lower-case letters,
/// digits, '+', '-' and '.', starting with a letter or a digit; at most 64 characters.
///   NameProblem("acme")     #=> ""
///   NameProblem("Acme")     #=> "... lower-case letters ..."
QString NameProblem(const QString &name);

/// Why EDITION cannot be a collection's edition, or empty when it can. It is the package's version,
/// by Debian's rule for versions without an epoch: an upstream part that starts with a digit, of
/// letters, digits and ".+~-", and, after the last '-', a revision of letters, digits and ".+~".
/// An epoch ("1:") is refused: the edition names the folder it is installed in. At most 64 characters.
///   EditionProblem("2024.06")    #=> ""
///   EditionProblem("2024.06-2")  #=> ""
///   EditionProblem("v1")         #=> "... must start with a digit"
QString EditionProblem(const QString &edition);

} // namespace DebianNames
