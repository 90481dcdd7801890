#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Checks the search's matchers on one fuzz input: the input picks a phrase (UTF-16, lone surrogates
/// included) and a text (UTF-8, malformed bytes included) from an alphabet of the characters that
/// matter: `%`, `_`, apostrophes, Azerbaijani capitals and small letters, blanks, NUL, marks.
/// AzerbaijaniLike, the same match through SQLite with the phrase bound as the program binds it, and
/// FoldedPattern on folded text must all give the reference matcher's answer for "%phrase%".
/// Returns an empty text when they agree, else what differed.
std::string CheckLikeInput(const uint8_t *data, size_t size);
