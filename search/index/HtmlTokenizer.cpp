#include "search/index/HtmlTokenizer.h"

#include "search/index/HtmlReferences.h"

#include <functional>
#include <string_view>

#include <algorithm>

namespace {

// ASCII only, as the standard wants for the start of a tag: "<ə" is not a tag and its "<" stays
// text.
bool isAlpha(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isAlnum(char16_t c) {
    return isAlpha(c) || isDigit(c);
}

// Leaves letters outside ASCII alone. Full Unicode lowering would turn the Kelvin sign U+212A into
// "k" and make foreign names equal to ASCII ones.
char16_t lower(char16_t c) {
    if (c >= u'A' && c <= u'Z') {
        return char16_t(c + 32);
    }
    return c == 0 ? u'\uFFFD' : c;
}

// -1 marks a character that is no hex digit and ends the digit loop in reference(); "F" gives 15.
int hexValue(char16_t c) {
    if (isDigit(c)) {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// True when `text` at `i` starts with `word`, ignoring the case of ASCII letters.
bool startsWithCaseless(QStringView text, qsizetype i, QLatin1StringView word) {
    // Checked first, so that the loop below can index without further tests.
    if (i + word.size() > text.size()) {
        return false;
    }
    for (qsizetype k = 0; k < word.size(); ++k) {
        // Only the page's side is lowered, so `word` must be given in lower case.
        if (lower(text[i + k].unicode()) != char16_t(word[k].unicode())) {
            return false;
        }
    }
    return true;
}

// QString holds UTF-16, so a character above U+FFFF takes two units: U+1D504 is appended as D835
// DD04.
void appendCodePoint(QString &out, char32_t c) {
    if (c > 0xFFFF) {
        out += QChar::highSurrogate(c);
        out += QChar::lowSurrogate(c);
    } else {
        out += QChar(char16_t(c));
    }
}

// Appends the name that starts at `i` in lower case (U+0000 as U+FFFD) and returns where it ends: at
// white space, "/" or ">", or also at "=" for an attribute name after its first character.
qsizetype appendLowered(QString &out, const char16_t *s, qsizetype i, qsizetype n, bool attribute) {
    const qsizetype from = i;
    bool plain = true;
    while (i < n && !IsHtmlWhiteSpace(s[i]) && s[i] != u'/' && s[i] != u'>' && !(attribute && s[i] == u'=')) {
        // Stays true while the name needs no change, so that the usual lower-case name is appended
        // in one piece.
        plain = plain && !(s[i] >= u'A' && s[i] <= u'Z') && s[i] != 0;
        ++i;
    }
    if (plain) {
        out.append(QStringView(s + from, i - from));
    } else {
        for (qsizetype k = from; k < i; ++k) {
            out += QChar(lower(s[k]));
        }
    }
    return i;
}

} // namespace

std::optional<QStringView> HtmlStartTag::attribute(QStringView attributeName) const {
    for (qsizetype k = 0; k < count(); ++k) {
        if (nameAt(k) == attributeName) {
            return valueAt(k);
        }
    }
    return std::nullopt;
}

bool HtmlTokenizer::repeatedName(qsizetype from, qsizetype size) {
    // The first few names are compared one by one; past them a tag's names are looked up in a table
    // (open addressing by the name's hash), so that a tag of many attributes reads in linear time.
    constexpr qsizetype kCompared = 8;
    const QStringView name = QStringView(m_tag.chars).mid(from, size);
    const qsizetype count = m_tag.count();
    if (count < kCompared) {
        for (qsizetype k = 0; k < count; ++k) {
            if (m_tag.nameAt(k) == name) {
                return true;
            }
        }
        return false;
    }
    // Each slot holds an attribute's number + 1 (0: empty) and its name's hash, so that a probe
    // compares names only when their hashes are equal.
    auto place = [this](QStringView key, int number) {
        const size_t mask = m_names.size() - 1;
        // (std::hash rather than qHash: Qt's string hash is a CRC where the processor has one, whose
        // low bits collide for names that differ only in a number, as generated ones do.)
        const size_t hash = std::hash<std::u16string_view>()(
            std::u16string_view(reinterpret_cast<const char16_t *>(key.utf16()), size_t(key.size())));
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const NameSlot held = m_names[slot];
            if (held.number == 0) {
                m_names[slot] = {number + 1, quint32(hash)};
                return false;
            }
            if (held.hash == quint32(hash) && m_tag.nameAt(held.number - 1) == key) {
                return true;
            }
        }
    };
    if (count == kCompared || size_t(count) * 2 >= m_names.size()) {
        // A fresh table for this tag, or a larger one (a power of two, at most half full): every name
        // so far goes in again.
        size_t tableSize = 64;
        while (tableSize < size_t(count) * 3) {
            tableSize *= 2;
        }
        m_names.assign(tableSize, NameSlot());
        for (qsizetype k = 0; k < count; ++k) {
            place(m_tag.nameAt(k), int(k));
        }
    }
    return place(name, int(count));
}

// The name is copied, since the view may refer to a buffer that the next tag overwrites. It must
// be in lower case, because endTagAt lowers only the page. The mode holds until tag() completes
// another tag.
void HtmlTokenizer::setContent(HtmlContent content, QStringView endTagName) {
    m_content = content;
    m_endTagName = endTagName.toString();
}

void HtmlTokenizer::emitText(HtmlTokenSink &sink, QStringView text) {
    // In RCDATA, raw text, script data and plaintext U+0000 stands for U+FFFD.
    if (!text.contains(QChar(0))) {
        sink.characters(text);
        return;
    }
    m_text = text.toString();
    m_text.replace(QChar(0), QChar(0xFFFD));
    sink.characters(m_text);
}

void HtmlTokenizer::run(HtmlTokenSink &sink) {
    const qsizetype n = m_page.size();
    qsizetype i = 0;
    while (i < n && !m_stopped) {
        switch (m_content) {
        case HtmlContent::Markup:
            i = data(sink, i, false);
            break;
        case HtmlContent::RcData:
            i = data(sink, i, true);
            break;
        case HtmlContent::RawText:
        case HtmlContent::ScriptData: {
            const qsizetype end = m_content == HtmlContent::RawText ? rawTextEnd(i) : scriptDataEnd(i);
            if (end > i) {
                emitText(sink, m_page.mid(i, end - i));
            }
            i = end < n ? tag(sink, end + 2, true) : n;
            break;
        }
        case HtmlContent::PlainText:
            emitText(sink, m_page.mid(i));
            i = n;
            break;
        }
    }
}

qsizetype HtmlTokenizer::data(HtmlTokenSink &sink, qsizetype i, bool rcData) {
    // Text up to the next "<", its references decoded: handed on as a view of the page when it holds
    // none, else gathered in one string, so that a text of many references is one run.
    const qsizetype n = m_page.size();
    const char16_t *s = m_page.utf16();
    qsizetype start = i;
    m_reference.truncate(0);
    bool gathered = false;
    while (true) {
        while (i < n && s[i] != u'<' && s[i] != u'&') {
            ++i;
        }
        if (i == n || s[i] == u'<') {
            break;
        }
        m_reference.append(QStringView(s + start, i - start));
        i = reference(i, false, m_reference);
        start = i;
        gathered = true;
    }
    m_position = i;
    if (gathered) {
        m_reference.append(QStringView(s + start, i - start));
    }
    const QStringView text = gathered ? QStringView(m_reference) : m_page.mid(start, i - start);
    if (!text.isEmpty()) {
        if (rcData) {
            emitText(sink, text);
        } else {
            sink.characters(text);
        }
    }
    if (i == n || m_stopped) {
        return i;
    }
    if (rcData) {
        if (endTagAt(i)) {
            return tag(sink, i + 2, true);
        }
        sink.characters(u"<");
        return i + 1;
    }
    return tagOpen(sink, i);
}

// `i` is at "<", and the character after it decides what follows.
qsizetype HtmlTokenizer::tagOpen(HtmlTokenSink &sink, qsizetype i) {
    const qsizetype n = m_page.size();
    if (i + 1 >= n) {
        sink.characters(u"<");
        return n;
    }
    const char16_t c = m_page[i + 1].unicode();
    if (isAlpha(c)) {
        return tag(sink, i + 1, false);
    }
    if (c == u'!') {
        return markupDeclaration(sink, i + 2);
    }
    if (c == u'?') {
        // A processing instruction is a bogus comment up to the next ">".
        const qsizetype gt = m_page.indexOf(u'>', i + 1);
        sink.comment();
        return gt < 0 ? n : gt + 1;
    }
    if (c == u'/') {
        if (i + 2 >= n) {
            sink.characters(u"</");
            return n;
        }
        const char16_t d = m_page[i + 2].unicode();
        if (isAlpha(d)) {
            return tag(sink, i + 2, true);
        }
        if (d == u'>') {
            return i + 3; // "</>" is dropped
        }
        // "</" before anything but a letter or ">" is a bogus comment, so "</ div>" is swallowed
        // whole.
        const qsizetype gt = m_page.indexOf(u'>', i + 2);
        sink.comment();
        return gt < 0 ? n : gt + 1;
    }
    // Only the "<" is consumed, so what follows is read again: "a < b" keeps its sign, and in
    // "<<b>" the second "<" still opens a tag.
    sink.characters(u"<");
    return i + 1;
}

qsizetype HtmlTokenizer::tag(HtmlTokenSink &sink, qsizetype i, bool endTag) {
    const qsizetype n = m_page.size();
    const char16_t *s = m_page.utf16();
    QString &name = endTag ? m_endName : m_tag.name;
    name.truncate(0);
    QString &chars = m_tag.chars;
    chars.truncate(0); // keeps its room, so that reading a tag allocates nothing
    m_tag.spans.clear();
    m_tag.selfClosing = false;
    i = appendLowered(name, s, i, n, false);
    // Attributes are kept unless the sink wants only one tag's.
    const bool keep = !endTag && (m_attributesOf.isEmpty() || name == m_attributesOf);
    while (true) {
        while (i < n && IsHtmlWhiteSpace(s[i])) {
            ++i;
        }
        if (i >= n) {
            return n; // a tag cut off by the end of the page is no tag
        }
        if (s[i] == u'>') {
            ++i;
            break;
        }
        if (s[i] == u'/') {
            ++i;
            if (i < n && s[i] == u'>') {
                m_tag.selfClosing = true;
                ++i;
                break;
            }
            continue;
        }
        // An attribute: its name (which may start with "="), then perhaps "=" and a value.
        HtmlStartTag::Span span;
        span.name = qint32(chars.size());
        if (s[i] == u'=') {
            chars += u'=';
            ++i;
        }
        i = appendLowered(chars, s, i, n, true);
        span.nameSize = qint32(chars.size() - span.name);
        while (i < n && IsHtmlWhiteSpace(s[i])) {
            ++i;
        }
        span.value = qint32(chars.size());
        if (i < n && s[i] == u'=') {
            ++i;
            while (i < n && IsHtmlWhiteSpace(s[i])) {
                ++i;
            }
            if (i >= n) {
                return n;
            }
            const char16_t quote = (s[i] == u'"' || s[i] == u'\'') ? s[i] : 0;
            if (quote) {
                ++i;
            }
            // A quoted value ends at its quote, an unquoted one at white space or ">".
            auto ends = [quote](char16_t c) { return quote ? c == quote : (IsHtmlWhiteSpace(c) || c == u'>'); };
            while (i < n && !ends(s[i])) {
                const qsizetype run = i;
                while (i < n && !ends(s[i]) && s[i] != u'&' && s[i] != 0) {
                    ++i;
                }
                chars.append(QStringView(s + run, i - run));
                if (i < n && s[i] == u'&') {
                    i = reference(i, true, chars);
                } else if (i < n && s[i] == 0) {
                    chars += u'\uFFFD';
                    ++i;
                }
            }
            if (quote) {
                if (i >= n) {
                    return n;
                }
                ++i;
            }
        }
        span.valueSize = qint32(chars.size() - span.value);
        if (keep && !repeatedName(span.name, span.nameSize)) {
            m_tag.spans.push_back(span);
        } else {
            chars.truncate(span.name); // an end tag's attributes, or a second one of a name, count for nothing
        }
    }
    // After a tag the tokenizer reads markup again, unless the tree construction says otherwise.
    m_content = HtmlContent::Markup;
    m_position = i;
    if (endTag) {
        sink.endTag(m_endName);
    } else {
        sink.startTag(m_tag);
    }
    return i;
}

qsizetype HtmlTokenizer::markupDeclaration(HtmlTokenSink &sink, qsizetype i) {
    const qsizetype n = m_page.size();
    if (m_page.mid(i).startsWith(u"--")) {
        sink.comment();
        return comment(i + 2);
    }
    if (startsWithCaseless(m_page, i, QLatin1StringView("doctype"))) {
        return doctype(sink, i + 7);
    }
    // The sink is asked because the standard allows CDATA only in foreign content such as SVG, and
    // only the tree construction knows where it is. The text inside goes out as written, with no
    // references decoded.
    if (m_page.mid(i).startsWith(u"[CDATA[") && sink.allowsCdata()) {
        const qsizetype end = m_page.indexOf(u"]]>", i + 7);
        const qsizetype stop = end < 0 ? n : end;
        if (stop > i + 7) {
            sink.characters(m_page.mid(i + 7, stop - i - 7));
        }
        return end < 0 ? n : end + 3;
    }
    // Anything else, <![CDATA[ in HTML content among them, is a bogus comment up to the next ">".
    const qsizetype gt = m_page.indexOf(u'>', i);
    sink.comment();
    return gt < 0 ? n : gt + 1;
}

qsizetype HtmlTokenizer::comment(qsizetype i) const {
    // `i` is just past "<!--". A comment ends at the first "-->", whose dashes may be those of "<!--"
    // itself (as in "<!-->" and "<!--->"), or at the first "--!>"; an unclosed one runs to the end of
    // the page. One scan from dash to dash finds whichever comes first, so a page of many comments
    // reads in linear time.
    const qsizetype n = m_page.size();
    const char16_t *s = m_page.utf16();
    for (qsizetype at = m_page.indexOf(u'-', i - 2); at >= 0 && at + 2 < n; at = m_page.indexOf(u'-', at + 1)) {
        if (s[at + 1] != u'-') {
            continue;
        }
        if (s[at + 2] == u'>') {
            return at + 3;
        }
        if (at >= i && at + 3 < n && s[at + 2] == u'!' && s[at + 3] == u'>') {
            return at + 4;
        }
    }
    return n;
}

qsizetype HtmlTokenizer::doctype(HtmlTokenSink &sink, qsizetype i) {
    const qsizetype n = m_page.size();
    const qsizetype gt = m_page.indexOf(u'>', i);
    // The first ">" ends the doctype even inside quotes, so nothing below reads an identifier past
    // it.
    const qsizetype end = gt < 0 ? n : gt;
    const char16_t *s = m_page.utf16();
    HtmlDoctype &d = m_doctype;
    d = HtmlDoctype();
    auto skipWhite = [&] {
        while (i < end && IsHtmlWhiteSpace(s[i])) {
            ++i;
        }
    };
    skipWhite();
    while (i < end && !IsHtmlWhiteSpace(s[i])) {
        d.name += QChar(lower(s[i]));
        ++i;
    }
    // From here on the flag is only ever raised, so each later step can report a defect on its
    // own.
    d.forceQuirks = d.name.isEmpty() || gt < 0;
    // Reads one quoted identifier and leaves `i` after its closing quote. False means that no
    // complete one was there; an unclosed one still leaves its partial text in `id`.
    auto quoted = [&](QString &id) {
        skipWhite();
        if (i >= end || (s[i] != u'"' && s[i] != u'\'')) {
            d.forceQuirks = true;
            return false;
        }
        const char16_t quote = s[i++];
        const qsizetype close = m_page.mid(i, end - i).indexOf(QChar(quote));
        if (close < 0) {
            d.forceQuirks = true; // the ">" ended it inside the quotes
            id = m_page.mid(i, end - i).toString();
            i = end;
            return false;
        }
        id = m_page.mid(i, close).toString();
        i += close + 1;
        return true;
    };
    skipWhite();
    // Neither keyword contains ">", so a match cannot reach beyond `end` although the whole page
    // is searched.
    if (startsWithCaseless(m_page, i, QLatin1StringView("public"))) {
        i += 6;
        d.hasPublicId = quoted(d.publicId);
        if (d.hasPublicId) {
            skipWhite();
            // The system identifier is optional after a public one; its absence does not force
            // quirks here.
            if (i < end && (s[i] == u'"' || s[i] == u'\'')) {
                d.hasSystemId = quoted(d.systemId);
            }
        }
    } else if (startsWithCaseless(m_page, i, QLatin1StringView("system"))) {
        i += 6;
        d.hasSystemId = quoted(d.systemId);
    } else if (i < end) {
        d.forceQuirks = true;
    }
    sink.doctype(d);
    return gt < 0 ? n : gt + 1;
}

// Appends the decoded text to `out` and returns a position beyond `i` in every case, so the
// callers' loops move on.
qsizetype HtmlTokenizer::reference(qsizetype i, bool inAttribute, QString &out) const {
    // `i` is at "&". What is not a reference stays as written.
    const qsizetype n = m_page.size();
    const char16_t *s = m_page.utf16();
    const qsizetype j = i + 1;
    if (j < n && isAlnum(s[j])) {
        // The matcher sees at most 40 characters, so this bound must not fall below the longest
        // name in the table.
        const NamedReferenceMatch match = MatchNamedReference(m_page.mid(j, std::min<qsizetype>(n - j, 40)));
        if (match.length == 0) {
            out += u'&';
            return j;
        }
        const qsizetype after = j + match.length;
        // In an attribute a legacy name without ";" before "=" or a letter is left alone
        // (so that "?a=1&copy=2" in a link keeps its "&copy").
        if (inAttribute && !match.terminated && after < n && (s[after] == u'=' || isAlnum(s[after]))) {
            // In an attribute "&notit;" stays as written, because "i" follows the legacy name
            // "not"; in text it becomes "¬it;".
            out += m_page.mid(i, after - i);
            return after;
        }
        appendCodePoint(out, match.first);
        if (match.second != 0) {
            appendCodePoint(out, match.second);
        }
        return after;
    }
    if (j < n && s[j] == u'#') {
        qsizetype k = j + 1;
        const bool hex = k < n && (s[k] == u'x' || s[k] == u'X');
        if (hex) {
            ++k;
        }
        const qsizetype digits = k;
        // For "&#x41;" the value goes from 0 to 4 and then to 4 * 16 + 1 = 65, the letter "A".
        quint64 value = 0;
        while (k < n) {
            const int d = hex ? hexValue(s[k]) : (isDigit(s[k]) ? s[k] - u'0' : -1);
            if (d < 0) {
                break;
            }
            // Capped one past the last code point, so a long run of digits cannot wrap round to a
            // valid number; NumericReferenceCharacter turns the cap into U+FFFD.
            value = std::min<quint64>(value * (hex ? 16 : 10) + quint64(d), 0x110000);
            ++k;
        }
        if (k == digits) {
            out += m_page.mid(i, k - i); // "&#" or "&#x" without digits
            return k;
        }
        // The semicolon is optional after digits: "&#65 " gives "A" and leaves the blank for the
        // caller.
        if (k < n && s[k] == u';') {
            ++k;
        }
        appendCodePoint(out, NumericReferenceCharacter(value));
        return k;
    }
    out += u'&';
    return j;
}

bool HtmlTokenizer::endTagAt(qsizetype i) const {
    // "</name" followed by white space, "/" or ">", the name being the element's own.
    const qsizetype n = m_page.size();
    // A character must follow the name, which also keeps the reads below inside the page.
    // "</title" at the very end is thus still text, and so is "</titles>".
    const qsizetype after = i + 2 + m_endTagName.size();
    if (after >= n || m_page[i] != u'<' || m_page[i + 1] != u'/') {
        return false;
    }
    for (qsizetype k = 0; k < m_endTagName.size(); ++k) {
        if (lower(m_page[i + 2 + k].unicode()) != m_endTagName[k].unicode()) {
            return false;
        }
    }
    const char16_t c = m_page[after].unicode();
    return IsHtmlWhiteSpace(c) || c == u'/' || c == u'>';
}

// Returns the position of the "<" of the end tag, or the page length when there is none. Any other
// "</" is content and is stepped over.
qsizetype HtmlTokenizer::rawTextEnd(qsizetype i) const {
    const qsizetype n = m_page.size();
    for (qsizetype at = m_page.indexOf(u"</", i); at >= 0; at = m_page.indexOf(u"</", at + 1)) {
        if (endTagAt(at)) {
            return at;
        }
    }
    return n;
}

qsizetype HtmlTokenizer::scriptDataEnd(qsizetype i) const {
    // The standard's script data states: "<!--" escapes the script, and inside the escape a
    // "<script" starts a double escape in which "</script>" does not end the element.
    enum class State { Plain, Escaped, DoubleEscaped };
    const qsizetype n = m_page.size();
    const char16_t *s = m_page.utf16();
    State state = State::Plain;
    auto tagNameIsScript = [&](qsizetype at) {
        // The name must be complete, so "<scripts>" does not start a double escape.
        return startsWithCaseless(m_page, at, QLatin1StringView("script")) && at + 6 < n &&
               (IsHtmlWhiteSpace(s[at + 6]) || s[at + 6] == u'/' || s[at + 6] == u'>');
    };
    while (i < n) {
        const char16_t c = s[i];
        if (state == State::Plain) {
            if (c == u'<' && endTagAt(i)) {
                return i;
            }
            if (c == u'<' && m_page.mid(i).startsWith(u"<!--")) {
                state = State::Escaped;
                i += 2; // the two dashes count towards a "-->" that ends the escape, as in "<!-->"
                continue;
            }
        } else if (state == State::Escaped) {
            if (c == u'-' && m_page.mid(i).startsWith(u"-->")) {
                state = State::Plain;
                i += 3;
                continue;
            }
            if (c == u'<' && endTagAt(i)) {
                return i;
            }
            if (c == u'<' && tagNameIsScript(i + 1)) {
                state = State::DoubleEscaped;
                i += 7;
                continue;
            }
        } else {
            // "-->" leaves both levels at once, straight back to plain script.
            if (c == u'-' && m_page.mid(i).startsWith(u"-->")) {
                state = State::Plain;
                i += 3;
                continue;
            }
            if (c == u'<' && i + 1 < n && s[i + 1] == u'/' && tagNameIsScript(i + 2)) {
                state = State::Escaped;
                // Skips "</script" and drops one level only. In "<!--<script></script></script>"
                // the first end tag leads back to the escape and the second ends the element.
                i += 8;
                continue;
            }
        }
        ++i;
    }
    return n;
}
