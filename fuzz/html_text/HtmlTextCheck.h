#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Checks the index tool's HTML-to-text step on one fuzz input, as page bytes in any encoding: the text
/// is well-formed UTF-16, squeezed (no blank at a line's start or end, no two blanks or breaks in a row,
/// no other white space or control characters) and never longer than the page; and a page made from
/// the input's letters, half of them as numeric character references inside ordinary markup, gives
/// back exactly those letters; the title read with the text has its ASCII white space squeezed.
/// Returns an empty text when all holds, else what failed.
std::string CheckHtmlTextInput(const uint8_t *data, size_t size);
