#pragma once

#include <QStringView>
#include <cstdint>

/// The HTML elements whose names the reader treats in a way of their own; every other name is
/// `Other` (and gets an id of its own from the reader, for matching end tags).
enum class HtmlTag : uint16_t {
    Other,
    A,
    Address,
    Annotation_xml,
    Applet,
    Area,
    Article,
    Aside,
    Audio,
    B,
    Base,
    Basefont,
    Bgsound,
    Big,
    Blockquote,
    Body,
    Br,
    Button,
    Canvas,
    Caption,
    Center,
    Code,
    Col,
    Colgroup,
    Datalist,
    Dd,
    Desc,
    Details,
    Dialog,
    Dir,
    Div,
    Dl,
    Dt,
    Em,
    Embed,
    Fieldset,
    Figcaption,
    Figure,
    Font,
    Footer,
    ForeignObject,
    Form,
    Frame,
    Frameset,
    H1,
    H2,
    H3,
    H4,
    H5,
    H6,
    Head,
    Header,
    Hgroup,
    Hr,
    Html,
    I,
    Iframe,
    Image,
    Img,
    Input,
    Keygen,
    Legend,
    Li,
    Link,
    Listing,
    Main,
    Malignmark,
    Marquee,
    Math,
    Menu,
    Meta,
    Meter,
    Mglyph,
    Mi,
    Mn,
    Mo,
    Ms,
    Mtext,
    Nav,
    Nobr,
    Noembed,
    Noframes,
    Noscript,
    Object,
    Ol,
    Optgroup,
    Option,
    P,
    Param,
    Plaintext,
    Pre,
    Progress,
    Rb,
    Rp,
    Rt,
    Rtc,
    Ruby,
    S,
    Script,
    Section,
    Select,
    Small,
    Source,
    Span,
    Strike,
    Strong,
    Style,
    Sub,
    Summary,
    Sup,
    Svg,
    Table,
    Tbody,
    Td,
    Template,
    Text,
    Textarea,
    Tfoot,
    Th,
    Thead,
    Title,
    Tr,
    Track,
    Tt,
    U,
    Ul,
    Var,
    Video,
    Wbr,
    Xmp,
    Count
};

/// How an element's box lays out, as far as the lines of the shown text depend on it: a block starts
/// and ends a line, a table cell is followed by a tab and a row by a line break unless it is the last
/// of its row or table, an inline box breaks nothing.
enum class HtmlDisplay : uint8_t { Inline, Block, Cell, Row };

/// How the tokenizer reads an element's content.
enum class HtmlContent : uint8_t { Markup, RcData, RawText, ScriptData, PlainText };

/// What the HTML standard and the engine's default style sheet say of an element, as far as the
/// text on the screen depends on it.
struct HtmlElementTraits {
    bool special = false; // the standard's "special" category: ends the search of an end tag
    HtmlDisplay display = HtmlDisplay::Inline;
    bool formatting = false;      // a formatting element (b, i, font ...): its end tag may be misnested
    bool empty = false;           // a void element: no content, no end tag
    bool closesParagraph = false; // its start tag closes an open <p>
    bool hidesContent = false;    // its content is never drawn (a control's value, a frame's, a template's)
    bool undrawn = false;         // displayed as nothing by the default style sheet, which a style's display overrides
    bool impliedEnd = false;      // closed by "generate implied end tags"
    bool preformatted = false;    // its line breaks are the page's own (white-space: pre)
    HtmlContent content = HtmlContent::Markup;
};

/// The tag of a lower-case element name in the HTML namespace.
///   HtmlTagOf(u"blockquote") #=> HtmlTag::Blockquote     HtmlTagOf(u"o:p") #=> HtmlTag::Other
HtmlTag HtmlTagOf(QStringView lowerCaseName);

/// The traits of an HTML element; `Other` is an ordinary inline element.
const HtmlElementTraits &TraitsOf(HtmlTag tag);
