#pragma once

#include "shell/core/NavState.h"

#include <QDir>
#include <QString>
#include <optional>

/// Turns a document request into the path of its page, or no path.
///
/// The path is AppDir followed by the page's place in the document tree, with `separator` between
/// folders. The tree's own spelling uses backslashes; a search hit's DocUrl is stored that way and its
/// backslashes become `separator`. Nothing else is normalised: a doubled separator stays doubled.
///
///   AppDir "D:\Lex\", kind 1, number 7, separator '\\'  #=> "D:\Lex\file\EM\7.htm"
///   AppDir "/opt/k/program/", kind 4, DocUrl "file\NK\3.htm" #=> "/opt/k/program/file/NK/3.htm"
///   kind 3 with group 0, or kind 0  #=> no path
std::optional<QString> ResolveDocumentPath(const NavState &state, QChar separator = QDir::separator());
