#pragma once

#include "viewer/core/ArticleOutline.h"

#include <QString>

/// A passage copied from a page together with where it comes from ("Sitatla köçür"): the passage, then
/// a line with the document's title and the article it lies in.
///
///   Citation::sourceLine(u"Əmək Məcəlləsi"_s, &maddə115, &maddə115)  #=> "— Əmək Məcəlləsi, Maddə 115"
///   Citation::sourceLine(u"Əmək Məcəlləsi"_s, &maddə11, &maddə13)    #=> "— Əmək Məcəlləsi, Maddə 11–13"
///   Citation::sourceLine(u"Əmək Məcəlləsi"_s, &fəsilIII, &maddə12)   #=> "— Əmək Məcəlləsi, Fəsil III – Maddə 12"
///   Citation::sourceLine(u"Əmək Məcəlləsi"_s, nullptr, nullptr)       #=> "— Əmək Məcəlləsi"
namespace Citation {

/// `first` and `last`: the articles the passage starts and ends in (null: none, as before the first).
QString sourceLine(const QString &title, const OutlineEntry *first, const OutlineEntry *last);

/// The passage and its source line, as plain text.
QString plainText(const QString &passage, const QString &source);

/// The same as HTML made from the plain text: the page's own markup is not handed on to another program.
QString html(const QString &passage, const QString &source);

} // namespace Citation
