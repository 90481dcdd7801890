#pragma once

#include "search/index/HtmlElements.h"

#include <QStringView>
#include <cstdint>

/// What an element's style attribute says of whether and how its box is drawn, as the engine reads
/// the declarations: `display` and `visibility`, the last valid declaration of each counting unless an
/// earlier one is !important, comments counting as nothing, names and keywords in any case, escapes
/// decoded, a value the engine does not know ignored.
///   ReadInlineStyle(u"color: red; display: none !important; display: block")  #=> display none
///   ReadInlineStyle(u"display:/* c */inline-block; visibility: Hidden")      #=> inline, hidden
///   ReadInlineStyle(u"display: nonee")                                       #=> nothing said
struct InlineStyle {
    enum class Display : uint8_t { Unset, None, Inherit, Inline, Contents, Block, Cell, Row };
    enum class Visibility : uint8_t { Unset, Visible, Hidden, Inherit };
    Display display = Display::Unset;
    bool flexContainer = false; // a flex or grid container, whose children are blocks
    bool inlineBlock = false;   // an inline box laid out as a block of its own (inline-block, inline-table ...)
    Visibility visibility = Visibility::Unset;
};
InlineStyle ReadInlineStyle(QStringView style);
