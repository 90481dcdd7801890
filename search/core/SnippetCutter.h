#pragma once

#include "text/FoldedPattern.h"

#include <QString>
#include <string_view>

/// The piece of a page text that a result shows under its title: about 180 characters from a little
/// before the first place the phrase matches, starting at a word, with "… " and " …" where the text
/// goes on, blanks squeezed to one. Empty when the phrase does not match. `text` is the stored (not
/// folded) UTF-8 text; folding keeps one character for one, so the match's place carries over.
///   CutSnippet("… uzun mətn İŞÇİ hüququ …", FoldedPattern(u"işçi"_s))  #=> "… uzun mətn İŞÇİ hüququ …"
QString CutSnippet(std::string_view text, const FoldedPattern &pattern);
