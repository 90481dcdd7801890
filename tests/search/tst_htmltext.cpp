// HTML to text as the index stores it: what the standard's tokenizer and tree construction make of
// the cases that once went wrong, the lines the search matches a phrase within, and the table of
// named references. The same pages against the viewer's engine are in tst_htmltextengine.
#include "search/index/HtmlEncoding.h"
#include "search/index/HtmlReferences.h"
#include "search/index/HtmlText.h"

#include <QStringEncoder>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray utf8(const QString &s) {
    return s.toUtf8();
}

// The bytes of a literal, U+0000 among them.
template <size_t N> QByteArray bytes(const char (&literal)[N]) {
    // Taking the length from N keeps an embedded U+0000, where a QByteArray built from the bare
    // pointer would end at it. N - 1 drops the terminator the compiler adds, so "a\0b" gives 3
    // bytes.
    return QByteArray(literal, qsizetype(N - 1));
}

QString repeated(const QString &unit, int times) {
    QString s;
    for (int i = 0; i < times; ++i) {
        s += unit;
    }
    return s;
}

} // namespace

// Qt Test runs each slot once per row of its "_data" partner, and the slot fetches the columns by
// name, so a column's name and type must match the QFETCH that reads it. The slots without such a
// partner build their input themselves.
class HtmlTextTest : public QObject {
    Q_OBJECT

private slots:
    void pageText_data();
    void pageText();
    void references_data();
    void references();
    void everyAzerbaijaniLetterByReference();
    void namedReferenceTable();
    void deepAndMisnestedPagesRead();
    void pageTitle_data();
    void pageTitle();
    void pageEncoding_data();
    void pageEncoding();
};

// The code page a page is read in, found as the viewer's engine finds it.
void HtmlTextTest::pageEncoding_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    // Bytes that tell neighbouring code pages apart: 0x93 and 0x94 are curly quotes in
    // windows-1252 and windows-1254 but control characters in ISO-8859-1, while 0xFD 0xFE are ýþ
    // in windows-1252 and ış in windows-1254.
    const QByteArray quotes("\x93x\x94 \xfd\xfe");
    // The mark outranks the meta tag: D0 B0 is the single letter а in UTF-8 but would be two
    // characters in windows-1251. The mark itself must not reach the text.
    QTest::newRow("byte-order mark first")
        << QByteArray("\xEF\xBB\xBF<meta charset=windows-1251>\xd0\xb0") << u"UTF-8"_s << u"а"_s;
    QTest::newRow("meta charset") << QByteArray("<meta charset=\"windows-1251\">\xcf\xf0\xe8") << u"windows-1251"_s
                                  << u"При"_s;
    QTest::newRow("http-equiv") << QByteArray("<meta http-equiv=Content-Type content='text/html; charset=koi8-r'>\xf0")
                                << u"koi8-r"_s << u"П"_s;
    // The charset inside a content attribute is used only together with http-equiv, as in the row
    // before; without it the page falls back to UTF-8.
    QTest::newRow("content without http-equiv counts for nothing")
        << QByteArray("<meta content='charset=windows-1251'><p>\xd0\xb0") << u"UTF-8"_s << u"а"_s;
    QTest::newRow("latin1 is windows-1252")
        << (QByteArray("<meta charset=iso-8859-1>") + quotes) << u"windows-1252"_s << u"“x” ýþ"_s;
    QTest::newRow("latin5 is windows-1254")
        << (QByteArray("<meta charset=latin5>") + quotes) << u"windows-1254"_s << u"“x” ış"_s;
    QTest::newRow("ascii is windows-1252")
        << (QByteArray("<meta charset=us-ascii>") + quotes) << u"windows-1252"_s << u"“x” ýþ"_s;
    // A meta tag that can be read byte by byte as ASCII cannot stand in a UTF-16 page, so the
    // standard replaces that label with UTF-8.
    QTest::newRow("UTF-16 in a meta is UTF-8") << QByteArray("<meta charset=utf-16>\xc9\x99") << u"UTF-8"_s << u"ə"_s;
    // A label that names no encoding must not end the scan; the next meta still decides.
    QTest::newRow("an unknown label, then a known one")
        << QByteArray("<meta charset=bogus><meta charset=windows-1254>\xfd") << u"windows-1254"_s << u"ı"_s;
    // The 2,000 blanks push the meta beyond 1,024 bytes, yet it still counts because the head has
    // not ended. In the next row <p> ends the head first, so a meta after 1,100 letters comes too
    // late and C3 A7 stays the UTF-8 letter ç.
    QTest::newRow("in a long head") << (QByteArray(2000, ' ') + "<title>t</title><meta charset=windows-1254>\xfd")
                                    << u"windows-1254"_s << u"ı"_s;
    QTest::newRow("not past the head's first 1,024 characters")
        << (QByteArray("<p>") + QByteArray(1100, 'a') + "<meta charset=windows-1254>\xc3\xa7") << u"UTF-8"_s
        << QString(QString(1100, u'a') + u"ç"_s);
    QTest::newRow("markup in a script is no meta")
        << QByteArray("<script>'<meta charset=windows-1254>'</script><p>\xc3\xa7") << u"UTF-8"_s << u"ç"_s;
    // Each letter here exists in windows-1254, so the text survives the round trip; ə does not
    // exist there and could not be used.
    const QString turkish =
        u"Çalışma sözleşmesi işçi ile işveren arasında yapılan yazılı bir sözleşmedir, şartları gösterir."_s;
    // Made by name because QStringConverter's list of encodings has no value for windows-1254.
    QStringEncoder windows1254("windows-1254");
    // No meta names the code page, and ş is encoded as 0xFE, a byte that never occurs in UTF-8, so
    // the encoding has to be guessed from the bytes.
    QTest::newRow("undeclared and not UTF-8: guessed")
        << QByteArray(windows1254.encode(u"<p>"_s + turkish + u"</p>"_s)) << u"windows-1254"_s << turkish;
    QTest::newRow("undeclared UTF-8") << QByteArray("<p>\xc9\x99m\xc9\x99k") << u"UTF-8"_s << u"əmək"_s;
}

// The label is compared before the text, and a failed QCOMPARE leaves the function, so a wrongly
// chosen code page is reported by its name and not as garbled text.
void HtmlTextTest::pageEncoding() {
    QFETCH(QByteArray, html);
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QCOMPARE(HtmlEncoding(html), encoding);
    QCOMPARE(HtmlToText(html), text);
}

// The title a page not on any screen is indexed under: what the engine gives as document.title.
void HtmlTextTest::pageTitle_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("squeezed") << u"<title>\n  Əmək \t Məcəlləsi  </title><p>Maddə 1</p>"_s << u"Əmək Məcəlləsi"_s
                              << u"Maddə 1"_s;
    // A title holds text and references but no elements: <b> stays as written, &amp is decoded
    // even without its semicolon, and only </title> ends it.
    QTest::newRow("references decoded, markup as text")
        << u"<title>&Idot;&scedil; &amp <b>haqq&#x131;</title>x"_s << u"İş & <b>haqqı"_s << u"x"_s;
    QTest::newRow("the first of two") << u"<title>Bir</title><title>İki</title>"_s << u"Bir"_s << QString();
    // A title counts wherever it stands in the HTML, but its words stay out of the page's text.
    QTest::newRow("in the body") << u"<p>a</p><title>Gec</title><p>b</p>"_s << u"Gec"_s << u"a\nb"_s;
    QTest::newRow("an SVG title is not the page's")
        << u"<svg><title>Şəkil</title></svg><p>a</p>"_s << QString() << u"a"_s;
    // Only ASCII white space is squeezed, so U+00A0 and the blank after it remain two characters.
    QTest::newRow("no-break space kept") << u"<title>a&nbsp; b</title>"_s << u"a\u00A0 b"_s << QString();
    QTest::newRow("none") << u"<p>a</p>"_s << QString() << u"a"_s;
    // With no end tag the title runs to the end of the input and takes the <p> with it as text,
    // leaving the page without any.
    QTest::newRow("never closed") << u"<title>Yarım <p>qaldı"_s << u"Yarım <p>qaldı"_s << QString();
    // The _s suffix takes the literal's full length, so the U+0000 reaches the reader, which must
    // turn it into U+FFFD and not cut the title there.
    QTest::newRow("U+0000") << u"<title>a\0b</title>c"_s << u"a\uFFFDb"_s << u"c"_s;
    QTest::newRow("not in a template") << u"<template><title>A</title></template><title>B</title>c"_s << u"B"_s
                                       << u"c"_s;
    // The div opens a body, so the title lands inside it. Nothing drawn has been read yet, so the
    // frameset may still replace that body, and the title goes with it.
    QTest::newRow("the body's, taken by a frameset")
        << u"<div></div><title>A</title><frameset>"_s << QString() << QString();
}

void HtmlTextTest::pageTitle() {
    QFETCH(QString, html);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // ReadHtmlPage and HtmlToText must agree on the text, so both are checked against the same
    // column.
    const HtmlPage page = ReadHtmlPage(utf8(html));
    QCOMPARE(page.title, title);
    QCOMPARE(page.text, text);
    QCOMPARE(HtmlToText(utf8(html)), text);
}

void HtmlTextTest::pageText_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("text");
    // Character references, by the standard's table and its legacy rules.
    QTest::newRow("named beyond the old 40")
        << QByteArray("&scedil;&#601;rt &Idot;&scedil; &eacute;") << u"şərt İş é"_s;
    // Without a semicolon the longest known legacy name wins and the rest stays text: &notit;
    // matches only "not", giving ¬ followed by "it;".
    QTest::newRow("legacy names without ;")
        << QByteArray("1&amp2 &lt3 &copy x &notit; &ampx") << u"1&2 <3 © x ¬it; &x"_s;
    // Numbers 0x80 to 0x9F are read as windows-1252 bytes, not as control characters: 0x80 is €
    // and 150 (0x96) is an en dash.
    QTest::newRow("windows-1252 numbers") << QByteArray("&#x80;&#x93;a&#x94; &#150;") << u"€“a” –"_s;
    // Zero, a surrogate, a number above 0x10FFFF and one too large for 32 bits each give U+FFFD;
    // the last must not wrap round into some other character.
    QTest::newRow("nothing numbers") << QByteArray("a&#0;b&#xD800;c&#x110000;d&#99999999999;e")
                                     << u"a\uFFFDb\uFFFDc\uFFFDd\uFFFDe"_s;
    QTest::newRow("not references") << QByteArray("&# &#x; & &unknown; &#xZZ;") << u"&# &#x; & &unknown; &#xZZ;"_s;
    QTest::newRow("reference in an attribute") << QByteArray("<a title='&notit;'>k</a>") << u"k"_s;
    // Markup the old tokenizer read otherwise than the engine.
    QTest::newRow("short comments") << QByteArray("a<!-->b<!--->c<!-- x --!>d") << u"abcd"_s;
    // Outside SVG and MathML the section is a bogus comment ending at the first >, so only
    // "<![CDATA[ x >" disappears and " y ]]>" remains as text.
    QTest::newRow("CDATA in HTML is a comment to >") << QByteArray("<p>a<![CDATA[ x > y ]]>b</p>") << u"a y ]]>b"_s;
    QTest::newRow("CDATA in SVG text") << QByteArray("<svg><text><![CDATA[x<y]]></text></svg>") << u"x<y"_s;
    QTest::newRow("bogus comments") << QByteArray("a<!x>b<?php y ?>c</ 3>d</>e") << u"abcde"_s;
    QTest::newRow("textarea hidden") << QByteArray("a<textarea><p>b</p></textarea>c") << u"ac"_s;
    // After <!-- a nested <script> makes the first </script> close only the inner one, so b is
    // still script and the second </script> ends the element.
    QTest::newRow("script escapes") << QByteArray("a<script><!--<script></script>b--></script>c") << u"ac"_s;
    QTest::newRow("script end with letters after") << QByteArray("a<script>x</scriptx>y</script>b") << u"ab"_s;
    QTest::newRow("style with markup") << QByteArray("a<style>p{content:'</p>'}</style>b") << u"ab"_s;
    QTest::newRow("template hidden") << QByteArray("a<template>d</template>e") << u"ae"_s;
    QTest::newRow("title in the body") << QByteArray("<body>a<title>b</title>c") << u"ac"_s;
    QTest::newRow("quoted > and unquoted values")
        << QByteArray("<p class=a>b>c</p><a title=\"x>y\">z</a>") << u"b>c\nz"_s;
    QTest::newRow("tag cut off at the end") << QByteArray("a <b") << u"a"_s;
    QTest::newRow("xmp shows markup") << QByteArray("<xmp><b>x</b></xmp>") << u"<b>x</b>"_s;
    QTest::newRow("plaintext to the end") << QByteArray("<plaintext><p>x</p>") << u"<p>x</p>"_s;
    // What the engine does not draw.
    QTest::newRow("hidden attribute and inline display")
        << QByteArray("a<span hidden>b</span>c<i style='display: none'>d</i>e") << u"ace"_s;
    // Visibility is inherited but a descendant can turn it back on, which it cannot do inside
    // display: none.
    QTest::newRow("visibility turned on again")
        << QByteArray("a<span style=visibility:hidden>b<b style=visibility:visible>c</b></span>d") << u"acd"_s;
    QTest::newRow("closed details")
        << QByteArray("<details><summary>s</summary>d</details><details open><summary>t</summary>e</details>")
        << u"s\nt\ne"_s;
    QTest::newRow("select shows its options") << QByteArray("a<select><option>b<option>c</select>d") << u"a\nb\nc\nd"_s;
    QTest::newRow("media hidden, canvas shown") << QByteArray("a<canvas>b</canvas>c<video>d</video>e") << u"abce"_s;
    QTest::newRow("svg draws only text") << QByteArray("a<svg>b<text>c</text></svg>d") << u"a\nc\nd"_s;
    // Lines: blocks, <br> and <pre> break them; cells each a line of their own.
    QTest::newRow("pre keeps its lines") << QByteArray("<pre>\nbir\n  iki</pre>") << u"bir\niki"_s;
    QTest::newRow("pre with CRLF") << utf8(u"<pre>\r\nbir\r\niki\rüç</pre>"_s) << u"bir\niki\nüç"_s;
    // The stray </br> acts as <br>, and a </p> with no open paragraph makes an empty one, so both
    // break the line.
    QTest::newRow("end br") << QByteArray("a</br>b</p>c") << u"a\nb\nc"_s;
    QTest::newRow("cells") << QByteArray("<table><tr><td>a</td><td>b</td></tr></table>") << u"a\nb"_s;
    QTest::newRow("hidden block breaks nothing") << QByteArray("a<div hidden>x</div>b") << u"ab"_s;
    // Tree construction.
    QTest::newRow("text fostered out of a table") << QByteArray("<table><tr><td>b</td></tr>a</table>") << u"a\nb"_s;
    // With no doctype the table stays inside the paragraph, so the y moved out in front of it
    // joins x. In the next row the doctype makes the table close the paragraph first, and y gets a
    // line of its own.
    QTest::newRow("fostered into a quirks paragraph") << QByteArray("<p>x<table>y<tr><td>z</table>") << u"xy\nz"_s;
    QTest::newRow("no quirks: the table closes the p")
        << QByteArray("<!DOCTYPE html><p>x<table>y<tr><td>z</table>") << u"x\ny\nz"_s;
    QTest::newRow("misnested formatting") << QByteArray("<b>1<p>2</b>3</p>") << u"1\n23"_s;
    // </b> splits the formatting around the paragraph: 2 sits in a copy of the hidden b, while 3
    // comes after that copy and shows.
    QTest::newRow("misnested hidden formatting") << QByteArray("<b hidden>1<p>2</b>3</p>") << u"3"_s;
    QTest::newRow("list items close") << QByteArray("<ul><li>a<li>b<ul><li>c</ul><li>d</ul>") << u"a\nb\nc\nd"_s;
    // </form> takes only the form off the open elements; the div stays open, so b lands in it
    // beside a with no line break.
    QTest::newRow("form removed, div stays") << QByteArray("<form><div>a</form>b</div>") << u"ab"_s;
    QTest::newRow("text after the body") << QByteArray("<body>a</body></html>b") << u"ab"_s;
    // As the viewer reads a page: its scripts are off.
    QTest::newRow("noscript is markup, shown") << QByteArray("a<noscript><p>b</p></noscript>c") << u"a\nb\nc"_s;
    QTest::newRow("noscript of the head ends at body markup")
        << QByteArray("<head><noscript hidden><link><p>a</p></noscript></head>b") << u"a\nb"_s;
    QTest::newRow("frameset takes the body's place")
        << QByteArray("<head><title>t</title></head><!-- c --> <frameset><frame>x<noframes>y</noframes></frameset>z")
        << QString();
    // A block holding only white space still lets a frameset take the body's place. The text in
    // the next row forbids it, and the frame tags are then ignored, leaving b and c as ordinary
    // text.
    QTest::newRow("frameset after an empty block")
        << QByteArray("<div> </div><frameset><frame></frameset>a") << QString();
    QTest::newRow("frameset after text is ignored")
        << QByteArray("<p>a</p><frameset><frame>b</frameset><body><frameset>c") << u"a\nbc"_s;
    // U+0000 is dropped in HTML body text but becomes U+FFFD in raw text such as <xmp> and in SVG.
    // Inside <mi> the HTML rules apply again, so it is dropped there.
    QTest::newRow("U+0000 as U+FFFD or nothing")
        << bytes("a\0b<xmp>c\0d</xmp><svg><text>e\0f<![CDATA[g\0h]]></text></svg><math><mi>i\0j</mi></math>")
        << u"ab\nc\uFFFDd\ne\uFFFDfg\uFFFDh\nij"_s;
    QTest::newRow("U+0000 in plaintext") << bytes("<plaintext>a\0b") << u"a\uFFFDb"_s;
    // The literal is split because a hex escape takes as many hex digits as follow, and "\xBFa"
    // would be read as one number.
    QTest::newRow("byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                    "a\xEF\xBB\xBF"
                                                    "b &#xFEFF;c")
                                      << u"ab c"_s;
    // The list of active formatting elements and the adoption agency.
    QTest::newRow("hidden formatting reopened") << QByteArray("<p>a<b hidden>b</p>c<p>d</p></b>e") << u"a\ne"_s;
    QTest::newRow("formatting not reopened past a cell's marker")
        << QByteArray("<p><b hidden>x</p><table><tr><td>a</td></tr></table>b") << u"a"_s;
    // The div is lifted out of both b and the hidden span, because the span is no formatting
    // element and is not copied around it, so a and b show.
    QTest::newRow("adoption agency moves a block out of what hides it")
        << QByteArray("<b><span hidden><div>a</b>b</div>c") << u"ab\nc"_s;
    // Each pass of the algorithm lifts out one block, and one more pass is needed to close b. The
    // limit is 8 passes, so here a hidden copy is still open around c, while the shallower nest of
    // the next row finishes in time.
    QTest::newRow("adoption agency gives up after 8 blocks")
        << QByteArray("<b hidden>a<div><div><div><div><div><div><div><div><div>b</b>c") << QString();
    QTest::newRow("adoption agency within 8 blocks")
        << QByteArray("<b hidden>a<div><div><div><div><div><div><div>b</b>c") << u"c"_s;
    QTest::newRow("a in a") << QByteArray("<a href=1 hidden>a<div><a href=2>b</a></div>c") << u"b\nc"_s;
    // </b> moves the summary up to be a child of details, where it counts as its summary and shows
    // although the details are closed; c stays hidden.
    QTest::newRow("summary moved into closed details")
        << QByteArray("<details><b><summary>a</b>b</summary>c</details>d") << u"ab\nd"_s;
    // Boxes: display, visibility, the page's root, the engine's depth limit.
    QTest::newRow("inline display") << QByteArray(
                                           "a<span style=display:block>b</span>c<div style='display:inline'>d</div>e"
                                           "<b style=\"display:inline-block\">f</b>g<i style='display:list-item'>h</i>")
                                    << u"a\nb\ncdefg\nh"_s;
    // An invalid value is dropped and the earlier valid one stays, comments are skipped,
    // !important beats a later declaration, \6F with its closing blank spells the o of "none", and
    // a display inside a quoted string is no declaration. Hence b and g show, while c, d, e and f
    // do not.
    QTest::newRow("inline style as the engine reads it")
        << QByteArray("a<i style='display:nonee'>b</i><i style='display:none;display:bogus'>c</i>"
                      "<i style='display:/* x */none'>d</i><i style='DISPLAY:NONE !IMPORTANT;display:inline'>e</i>"
                      "<i style='display:n\\6F ne'>f</i><i style=\"content:'a;display:none'\">g</i>h")
        << u"abgh"_s;
    QTest::newRow("visibility keywords")
        << QByteArray("<div style=visibility:hidden>a<i style=visibility:inherit>b</i><i style=visibility:initial>c</i>"
                      "<i style=visibility:collapse>d</i></div>e")
        << u"ce"_s;
    QTest::newRow("cells and rows shown inline")
        << QByteArray("x<table style=display:inline><tr><td>a</td><td style=display:inline>b</td><td>c</td></tr>"
                      "<tr><td>d</td></tr></table>y")
        << u"xa\nbc\ndy"_s;
    QTest::newRow("br and hr not drawn") << QByteArray("a<br hidden>b<hr style=display:none>c<br>d") << u"abc\nd"_s;
    // A second body tag adds its attributes to the body already open, so it also hides text that
    // was read before it.
    QTest::newRow("later body tag hides the page") << QByteArray("<p>a</p><body hidden><p>b</p>") << QString();
    QTest::newRow("later body tag sets the page's visibility")
        << QByteArray("<p>a<span style=visibility:visible>b</span></p><body style=visibility:hidden><p>c</p>")
        << u"b"_s;
    // Past the limit a new element is no longer nested in the one before it, so the span escapes
    // the hidden div, while a and c, directly in that div, stay hidden.
    QTest::newRow("elements past the engine's depth")
        << (QByteArray("<div>").repeated(515) + "<div hidden>a<span>b</span>c") << u"b"_s;
    // The fallback is hidden when the object names a page or an image type, and shown when it has
    // no data or names a PDF.
    QTest::newRow("object fallback") << QByteArray("a<object data=x.htm>b</object>c<object>d</object>"
                                                   "<object data=x.pdf>e</object><object type=image/png>f</object>")
                                     << u"acde"_s;
    QTest::newRow("optgroup outside a select") << QByteArray("a<optgroup>b<option>c</optgroup>d") << u"a\nc\nd"_s;
    QTest::newRow("search is an unknown element") << QByteArray("<p>a<search>b</search>c</p>") << u"abc"_s;
    // Controls and replaced elements.
    QTest::newRow("option draws all its text as one line")
        << QByteArray("x<option>a<span hidden>b</span><div style=display:none>c</div><br>d<script>s</script>"
                      "<style>t</style><template>u</template></option>y")
        << u"x\nabcdt\ny"_s;
    QTest::newRow("option draws what its controls hold")
        << QByteArray("x<option>a<textarea>b</textarea><iframe>c</iframe><object data=d.htm>d</object></option>y")
        << u"x\nabcd\ny"_s;
    QTest::newRow("select draws all its options")
        << QByteArray("x<select><option hidden>a<option style=visibility:hidden>b<optgroup hidden><option>c</select>y"
                      "<select style=visibility:hidden><option style=visibility:visible>d</select>z")
        << u"x\na\nb\nc\nyz"_s;
    QTest::newRow("hr in a select dropped")
        << QByteArray("x<select><option>a<hr>b<option>c</select>y") << u"x\nab\nc\ny"_s;
    QTest::newRow("marquee drawn although hidden") << QByteArray("a<marquee hidden>b</marquee>c") << u"abc"_s;
    // Blanks at the edges of an inline block vanish, while those around it are kept and squeezed,
    // so the empty select leaves one blank between z and w.
    QTest::newRow("no blank inside an inline block's edges")
        << QByteArray("x <button> a </button> y<span style=display:inline-block> b </span>z <select> </select> w")
        << u"x a ybz w"_s;
    // A block box breaks the line even when its content is not drawn. Audio without controls has
    // no box, whatever its display says.
    QTest::newRow("boxes of frames and controls drawn, not their content")
        << QByteArray(
               "a<iframe style=display:block>i</iframe>b<textarea style=display:block>t</textarea>c"
               "<meter>m</meter><audio controls style=display:block>s</audio>d<audio style=display:block>e</audio>")
        << u"a\nb\nc\nd"_s;
    QTest::newRow("display contents")
        << QByteArray("a<legend style=display:contents>b</legend>c<option style=display:contents>"
                      "d</option><object style=display:contents>e</object><i style=display:contents>f</i>")
        << u"abcf"_s;
    QTest::newRow("flex items are blocks")
        << QByteArray("<div style=display:flex>a<b>b</b><img style=x>c</div>") << u"a\nb\nc"_s;
    QTest::newRow("a style makes an image a block")
        << QByteArray("a<img style=display:block>b<input style=display:block>c") << u"a\nb\nc"_s;
    QTest::newRow("a style shows a style")
        << QByteArray("a<style style=display:block>b</style>c<rp style=display:inline>d</rp>") << u"a\nb\ncd"_s;
}

void HtmlTextTest::pageText() {
    QFETCH(QByteArray, html);
    QFETCH(QString, text);
    QCOMPARE(HtmlToText(html), text);
}

void HtmlTextTest::references_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("named") << u"scedil"_s << u"ş"_s;
    // A named reference may stand for two code points, and one beyond U+FFFF, as in the next row,
    // takes two QChars, so the result is a string and not a single character.
    QTest::newRow("two characters") << u"NotEqualTilde"_s << u"\u2242\u0338"_s;
    QTest::newRow("astral") << u"Afr"_s << u"\U0001D504"_s;
    QTest::newRow("decimal") << u"#601"_s << u"ə"_s;
    QTest::newRow("hex") << u"#x18F"_s << u"Ə"_s;
    QTest::newRow("zero") << u"#0"_s << u"\uFFFD"_s;
    QTest::newRow("windows-1252") << u"#x80"_s << u"€"_s;
    QTest::newRow("surrogate") << u"#xDC00"_s << u"\uFFFD"_s;
    // An empty result means the text is no reference. "#12a" is refused as a whole, not read as
    // 12.
    QTest::newRow("unknown") << u"foo"_s << QString();
    QTest::newRow("no digits") << u"#x"_s << QString();
    QTest::newRow("bad digits") << u"#12a"_s << QString();
}

void HtmlTextTest::references() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(DecodeCharacterReference(name), text);
}

void HtmlTextTest::everyAzerbaijaniLetterByReference() {
    const QString letters = u"AaBbCcÇçDdEeƏəFfGgĞğHhXxIıİiJjKkQqLlMmNnOoÖöPpRrSsŞşTtUuÜüVvYyZz"_s;
    QString numeric;
    for (QChar c : letters) {
        // Each letter is written twice, in decimal and in hex: ə is 601, giving &#601;&#x259;,
        // which is why the expected text holds each letter doubled.
        numeric += u"&#%1;&#x%2;"_s.arg(c.unicode()).arg(c.unicode(), 0, 16);
    }
    QString doubled;
    for (QChar c : letters) {
        doubled += c;
        doubled += c;
    }
    QCOMPARE(HtmlToText(utf8(numeric)), doubled);
    // Both &imath; and &inodot; stand for ı, so the expected text has it twice.
    const QByteArray named =
        "&Ccedil;&ccedil;&Gbreve;&gbreve;&imath;&inodot;&Idot;&Ouml;&ouml;&Scedil;&scedil;&Uuml;&uuml;";
    QCOMPARE(HtmlToText(named), u"ÇçĞğııİÖöŞşÜü"_s);
}

void HtmlTextTest::namedReferenceTable() {
    // A name allowed with and without its semicolon counts as two entries, such as "amp;" and
    // "amp".
    QCOMPARE(NamedReferenceCount(), 2231);
    // The longest name wins over its prefix "not". The length counts the semicolon, so "notinva;"
    // is 8 and the x is left for the caller.
    const NamedReferenceMatch longest = MatchNamedReference(u"notinva;x");
    QCOMPARE(longest.length, 8);
    QCOMPARE(longest.first, char32_t(0x2209));
    QVERIFY(longest.terminated);
    // "notit;" is no name, so the match falls back to the 3 letters of "not"; terminated is false
    // because the semicolon is not part of it.
    const NamedReferenceMatch legacy = MatchNamedReference(u"notit;");
    QCOMPARE(legacy.length, 3);
    QVERIFY(!legacy.terminated);
    QCOMPARE(MatchNamedReference(u"xyz;").length, 0);
}

void HtmlTextTest::deepAndMisnestedPagesRead() {
    // Pages that make a naive tree construction take quadratic time or overflow the stack; they read
    // in linear time here (bench_htmltext measures them), and this checks what they give.
    QCOMPARE(HtmlToText(utf8(repeated(u"<div>"_s, 200000) + u"x"_s)), u"x"_s);
    // Each unit gives two lines, "a" and "bc", so 2,000 units make 4,000 lines with 3,999 breaks
    // between them.
    QCOMPARE(HtmlToText(utf8(repeated(u"<b>a<p>b</b>c</p>"_s, 2000))).count(u'\n'), 2000 * 2 - 1);
    // Each table is opened in the cell of the one before. Every t is moved out in front of its own
    // table, so the text starts with t on a line before the first c, and no letter may be lost or
    // doubled.
    const QString tables = HtmlToText(utf8(repeated(u"<table>t<tr><td>c"_s, 20000)));
    QCOMPARE(tables.count(u't'), 20000);
    QCOMPARE(tables.count(u'c'), 20000);
    QVERIFY(tables.startsWith(u"t\n"_s));
}

// The guiless main creates only a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(HtmlTextTest)
#include "tst_htmltext.moc"
