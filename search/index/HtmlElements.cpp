/*
 * Answers two questions about HTML elements: which HtmlTag a lower-case name stands for, and which
 * traits a tag has. Both answers come from one constant table of rows, which the first call turns
 * into a hash map from name to tag and an array of traits indexed by tag. A caller takes a name to
 * its tag with HtmlTagOf and the tag to its traits with TraitsOf, so the second step compares no
 * strings. A new element needs both an enumerator before HtmlTag::Count and a row here; with the
 * enumerator alone its name would still read as Other.
 */
#include "search/index/HtmlElements.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace {

// One element's entry. A flag that a row leaves out keeps its default from HtmlElementTraits, so a
// row names only what sets its element apart from plain inline markup.
struct ElementRow {
    // Lower case even where the element is spelled in mixed case, as foreignObject is, because the
    // lookup compares names exactly. It views a string literal, so the copies of the view in the
    // hash map stay valid.
    std::u16string_view name;
    HtmlTag tag;
    HtmlElementTraits traits;
};

// Flags in the order of HtmlElementTraits: special, display, formatting, empty, closesParagraph,
// hidesContent, undrawn, impliedEnd, preformatted, content.
constexpr HtmlDisplay B = HtmlDisplay::Block;
// All defaults, the same traits that Other gets: the box breaks no line, the content is read as
// markup, and the search of an end tag goes on past the element.
constexpr HtmlElementTraits Inline{};
// No row sets both this flag and special: the standard keeps the two categories apart and treats
// their end tags differently.
constexpr HtmlElementTraits Formatting{.formatting = true};
// An inline box that still ends the search of an end tag, as for button and select.
constexpr HtmlElementTraits Special{.special = true};
// Breaks lines but leaves an open p alone, unlike Block. The standard has a table close the
// paragraph only outside quirks mode, a condition this flag cannot express.
constexpr HtmlElementTraits SpecialBlock{.special = true, .display = B};
constexpr HtmlElementTraits Block{.special = true, .display = B, .closesParagraph = true};
// There is no content and no end tag to wait for. The hr element has a row of its own because it
// is also a block that closes a paragraph.
constexpr HtmlElementTraits Void{.special = true, .empty = true};
// For audio, video, meter and progress. Unlike undrawn, which a style's display can override, this
// hides the content whatever the style says.
constexpr HtmlElementTraits Hidden{.hidesContent = true};
// The content is still read as markup, tags and all; it is only kept off the screen.
constexpr HtmlElementTraits SpecialHidden{.special = true, .hidesContent = true};
// With RawText the tokenizer takes tags inside the element as characters, so they open no
// elements.
constexpr HtmlElementTraits Raw{.special = true, .hidesContent = true, .content = HtmlContent::RawText};
// For the inline ruby parts. Elements such as li and p carry the same flag in rows of their own,
// since they are blocks as well.
constexpr HtmlElementTraits Implied{.impliedEnd = true};

// The elements of the HTML standard that the reader needs to know, with what the standard's parsing
// rules and the engine's default style sheet say of each. The viewer's engine (Qt WebEngine 6.4)
// predates <search>, which it reads as an unknown inline element, and so does the reader.
const ElementRow kElements[] = {
    {u"a", HtmlTag::A, Formatting},
    {u"address", HtmlTag::Address, Block},
    {u"annotation-xml", HtmlTag::Annotation_xml, Inline},
    {u"applet", HtmlTag::Applet, Special},
    {u"area", HtmlTag::Area, Void},
    {u"article", HtmlTag::Article, Block},
    {u"aside", HtmlTag::Aside, Block},
    {u"audio", HtmlTag::Audio, Hidden},
    {u"b", HtmlTag::B, Formatting},
    {u"base", HtmlTag::Base, Void},
    {u"basefont", HtmlTag::Basefont, Void},
    {u"bgsound", HtmlTag::Bgsound, Void},
    {u"big", HtmlTag::Big, Formatting},
    {u"blockquote", HtmlTag::Blockquote, Block},
    {u"body", HtmlTag::Body, SpecialBlock},
    {u"br", HtmlTag::Br, Void},
    {u"button", HtmlTag::Button, Special},
    {u"canvas", HtmlTag::Canvas, Inline}, // with page scripts off the engine draws its content
    {u"caption", HtmlTag::Caption, SpecialBlock},
    {u"center", HtmlTag::Center, Block},
    {u"code", HtmlTag::Code, Formatting},
    {u"col", HtmlTag::Col, Void},
    {u"colgroup", HtmlTag::Colgroup, Special},
    {u"datalist", HtmlTag::Datalist, {.undrawn = true}},
    {u"dd", HtmlTag::Dd, {.special = true, .display = B, .impliedEnd = true}},
    {u"desc", HtmlTag::Desc, Inline},
    {u"details", HtmlTag::Details, Block},
    {u"dialog", HtmlTag::Dialog, {.display = B, .closesParagraph = true}},
    {u"dir", HtmlTag::Dir, Block},
    {u"div", HtmlTag::Div, Block},
    {u"dl", HtmlTag::Dl, Block},
    {u"dt", HtmlTag::Dt, {.special = true, .display = B, .impliedEnd = true}},
    {u"em", HtmlTag::Em, Formatting},
    {u"embed", HtmlTag::Embed, Void},
    {u"fieldset", HtmlTag::Fieldset, Block},
    {u"figcaption", HtmlTag::Figcaption, Block},
    {u"figure", HtmlTag::Figure, Block},
    {u"font", HtmlTag::Font, Formatting},
    {u"footer", HtmlTag::Footer, Block},
    {u"foreignobject", HtmlTag::ForeignObject, Inline},
    {u"form", HtmlTag::Form, Block},
    {u"frame", HtmlTag::Frame, Void},
    {u"frameset", HtmlTag::Frameset, Special},
    {u"h1", HtmlTag::H1, Block},
    {u"h2", HtmlTag::H2, Block},
    {u"h3", HtmlTag::H3, Block},
    {u"h4", HtmlTag::H4, Block},
    {u"h5", HtmlTag::H5, Block},
    {u"h6", HtmlTag::H6, Block},
    {u"head", HtmlTag::Head, SpecialHidden},
    {u"header", HtmlTag::Header, Block},
    {u"hgroup", HtmlTag::Hgroup, Block},
    {u"hr", HtmlTag::Hr, {.special = true, .display = B, .empty = true, .closesParagraph = true}},
    {u"html", HtmlTag::Html, SpecialBlock},
    {u"i", HtmlTag::I, Formatting},
    {u"iframe", HtmlTag::Iframe, Raw},
    {u"image", HtmlTag::Image, Void},
    {u"img", HtmlTag::Img, Void},
    {u"input", HtmlTag::Input, Void},
    {u"keygen", HtmlTag::Keygen, Void},
    {u"legend", HtmlTag::Legend, {.display = B}},
    {u"li", HtmlTag::Li, {.special = true, .display = B, .impliedEnd = true}},
    {u"link", HtmlTag::Link, Void},
    {u"listing", HtmlTag::Listing, {.special = true, .display = B, .closesParagraph = true, .preformatted = true}},
    {u"main", HtmlTag::Main, Block},
    {u"malignmark", HtmlTag::Malignmark, Inline},
    {u"marquee", HtmlTag::Marquee, Special},
    {u"math", HtmlTag::Math, Inline},
    {u"menu", HtmlTag::Menu, Block},
    {u"meta", HtmlTag::Meta, Void},
    {u"meter", HtmlTag::Meter, Hidden}, // a gauge the engine draws, not its content
    {u"mglyph", HtmlTag::Mglyph, Inline},
    {u"mi", HtmlTag::Mi, Inline},
    {u"mn", HtmlTag::Mn, Inline},
    {u"mo", HtmlTag::Mo, Inline},
    {u"ms", HtmlTag::Ms, Inline},
    {u"mtext", HtmlTag::Mtext, Inline},
    {u"nav", HtmlTag::Nav, Block},
    {u"nobr", HtmlTag::Nobr, Formatting},
    {u"noembed", HtmlTag::Noembed, Raw},
    {u"noframes", HtmlTag::Noframes, Raw},
    {u"noscript", HtmlTag::Noscript, Special}, // page scripts are off: its content is markup, and shown
    {u"object", HtmlTag::Object, Special},
    {u"ol", HtmlTag::Ol, Block},
    {u"optgroup", HtmlTag::Optgroup, {.display = B, .impliedEnd = true}},
    {u"option", HtmlTag::Option, {.display = B, .impliedEnd = true}},
    {u"p", HtmlTag::P, {.special = true, .display = B, .closesParagraph = true, .impliedEnd = true}},
    {u"param", HtmlTag::Param, Void},
    {u"plaintext",
     HtmlTag::Plaintext,
     {.special = true, .display = B, .closesParagraph = true, .preformatted = true, .content = HtmlContent::PlainText}},
    {u"progress", HtmlTag::Progress, Hidden},
    {u"pre", HtmlTag::Pre, {.special = true, .display = B, .closesParagraph = true, .preformatted = true}},
    {u"rb", HtmlTag::Rb, Implied},
    {u"rp", HtmlTag::Rp, {.undrawn = true, .impliedEnd = true}},
    {u"rt", HtmlTag::Rt, Implied},
    {u"rtc", HtmlTag::Rtc, Implied},
    {u"ruby", HtmlTag::Ruby, Inline},
    {u"s", HtmlTag::S, Formatting},
    {u"script", HtmlTag::Script, {.special = true, .undrawn = true, .content = HtmlContent::ScriptData}},
    {u"section", HtmlTag::Section, Block},
    {u"select", HtmlTag::Select, Special}, // inline; its options are blocks
    {u"small", HtmlTag::Small, Formatting},
    {u"source", HtmlTag::Source, Void},
    {u"span", HtmlTag::Span, Inline},
    {u"strike", HtmlTag::Strike, Formatting},
    {u"strong", HtmlTag::Strong, Formatting},
    {u"style", HtmlTag::Style, {.special = true, .undrawn = true, .content = HtmlContent::RawText}},
    {u"sub", HtmlTag::Sub, Inline},
    {u"summary", HtmlTag::Summary, Block},
    {u"sup", HtmlTag::Sup, Inline},
    {u"svg", HtmlTag::Svg, Inline},
    {u"table", HtmlTag::Table, SpecialBlock},
    {u"tbody", HtmlTag::Tbody, Special}, // a row group: no line of its own
    {u"td", HtmlTag::Td, {.special = true, .display = HtmlDisplay::Cell}},
    {u"template", HtmlTag::Template, SpecialHidden},
    {u"text", HtmlTag::Text, Inline},
    {u"textarea", HtmlTag::Textarea, {.special = true, .hidesContent = true, .content = HtmlContent::RcData}},
    {u"tfoot", HtmlTag::Tfoot, Special},
    {u"th", HtmlTag::Th, {.special = true, .display = HtmlDisplay::Cell}},
    {u"thead", HtmlTag::Thead, Special},
    {u"title", HtmlTag::Title, {.special = true, .undrawn = true, .content = HtmlContent::RcData}},
    {u"tr", HtmlTag::Tr, {.special = true, .display = HtmlDisplay::Row}},
    {u"track", HtmlTag::Track, Void},
    {u"tt", HtmlTag::Tt, Formatting},
    {u"u", HtmlTag::U, Formatting},
    {u"ul", HtmlTag::Ul, Block},
    {u"var", HtmlTag::Var, Inline},
    {u"video", HtmlTag::Video, Hidden},
    {u"wbr", HtmlTag::Wbr, Void},
    {u"xmp",
     HtmlTag::Xmp,
     {.special = true, .display = B, .closesParagraph = true, .preformatted = true, .content = HtmlContent::RawText}},
};

// The table's two indexes, filled once by the constructor and only read afterwards.
struct Lookup {
    std::unordered_map<std::u16string_view, HtmlTag> byName;
    // Value-initialised, so a tag without a row, Other among them, has the default traits. Count
    // must stay the last enumerator, or tags after it would index past the end.
    std::array<HtmlElementTraits, size_t(HtmlTag::Count)> traits{};
    Lookup() {
        for (const ElementRow &row : kElements) {
            // Were a name repeated, emplace would keep its first row, while the assignment below
            // lets the last row of a tag win; names and tags should therefore each stay unique.
            byName.emplace(row.name, row.tag);
            traits[size_t(row.tag)] = row.traits;
        }
    }
};

const Lookup &lookup() {
    // Built on the first call and shared by all later ones. The language makes this initialisation
    // happen once even when several threads arrive together.
    static const Lookup table;
    return table;
}

} // namespace

// Does not fold case: u"div" gives Div, but u"DIV" gives Other, as an empty name does.
HtmlTag HtmlTagOf(QStringView lowerCaseName) {
    const auto &byName = lookup().byName;
    // The length is passed along because a QStringView need not end in a null character. No copy
    // of the name is made.
    const auto it = byName.find(std::u16string_view(lowerCaseName.utf16(), size_t(lowerCaseName.size())));
    return it == byName.end() ? HtmlTag::Other : it->second;
}

// The tag must be below Count, as the index is not checked. The reference points into the shared
// table, so it outlives the call and callers need not copy the traits.
const HtmlElementTraits &TraitsOf(HtmlTag tag) {
    return lookup().traits[size_t(tag)];
}
