#pragma once
// What the parts of HtmlTreeReader share: the standard's element categories and the engine's rules
// that do not depend on the reader's state.

#include "search/index/HtmlTokenizer.h"
#include "search/index/OpenElements.h"

#include <algorithm>
#include <initializer_list>

namespace HtmlTreeRules {

inline bool IsOneOf(HtmlTag t, std::initializer_list<HtmlTag> tags) {
    return std::find(tags.begin(), tags.end(), t) != tags.end();
}

inline bool IsHeading(HtmlTag t) {
    return IsOneOf(t, {HtmlTag::H1, HtmlTag::H2, HtmlTag::H3, HtmlTag::H4, HtmlTag::H5, HtmlTag::H6});
}

inline bool IsTableSection(HtmlTag t) {
    return IsOneOf(t, {HtmlTag::Table, HtmlTag::Tbody, HtmlTag::Tfoot, HtmlTag::Thead, HtmlTag::Tr});
}

/// Which scopes an element ends, and whether it is special, by the standard's lists.
OpenElements::Roles RolesFor(const OpenElement &e);

/// The element whose rows a row inside `parent` counts among: the table for a row of a row group,
/// else the parent itself.
int RowHolder(const OpenElements &open, int parent);

/// Whether an <object> shows what its data or type names rather than its content: the viewer's
/// engine draws the content ("fallback") only for a plugin's type, and the viewer has no plugins,
/// while every address it is given is answered by the program's scheme, which it then shows.
bool ObjectShowsItsData(const HtmlStartTag *start);

} // namespace HtmlTreeRules
