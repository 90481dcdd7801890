#pragma once

#include <QString>
#include <QUrl>

/// Where an address a page leads to is shown: a document address is answered by the program from the
/// document tree, a local file is asked for through the same rule (so a file outside the tree gets the
/// program's own page), an address of the web goes to the system's browser once the user has agreed,
/// and everything else goes nowhere.
///
///   LinkRules::targetOf(QUrl(u"karvenik:/opt/k/program/file/NK/2.htm"_s)) #=> ThisView
///   LinkRules::targetOf(QUrl(u"file:///etc/passwd"_s))                   #=> LocalFile
///   LinkRules::targetOf(QUrl(u"https://e-qanun.az/"_s))                   #=> SystemBrowser
///   LinkRules::targetOf(QUrl(u"javascript:alert(1)"_s))                   #=> Nowhere
namespace LinkRules {

enum class Target { ThisView, LocalFile, SystemBrowser, Nowhere };

Target targetOf(const QUrl &url);

} // namespace LinkRules
