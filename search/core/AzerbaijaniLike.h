#pragma once

#include <optional>
#include <string_view>

/// The LIKE match of the search, with Azerbaijani case folding: `%` stands for any run of characters,
/// `_` for exactly one character (not one byte), every other character for itself after folding both
/// sides. With an escape character, the character after it is always literal. Both texts are UTF-8;
/// malformed bytes are characters of their own and never make it fail. A pure function: the search
/// registers it as the `like` of its connection, and a fuzz target can call it directly.
///   AzerbaijaniLike("%işçi%", "İŞÇİ hüququ")  #=> true
///   AzerbaijaniLike("%isci%", "İŞÇİ hüququ")  #=> false   (ş is not s)
///   AzerbaijaniLike("I_", "ıq")                #=> true
///   AzerbaijaniLike("a\\%", "a%", U'\\')       #=> true
bool AzerbaijaniLike(std::string_view pattern, std::string_view text, std::optional<char32_t> escape = std::nullopt);
