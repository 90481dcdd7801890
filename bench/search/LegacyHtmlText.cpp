// The page-to-text step as the index tool had it before it followed the HTML standard: a tokenizer
// of its own with 40 named references. Kept only as the baseline of bench_htmltext.
#include "bench/search/LegacyHtmlText.h"

#include "text/AzerbaijaniFold.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace {

struct NamedReference {
    const char *name;
    char16_t value;
};

// The named references that legal texts use; anything else stays as written.
constexpr std::array<NamedReference, 40> kNamed = {{
    {"amp", u'&'},    {"lt", u'<'},     {"gt", u'>'},     {"quot", u'"'},   {"apos", u'\''},    {"nbsp", u' '},
    {"laquo", u'«'},  {"raquo", u'»'},  {"ndash", u'–'},  {"mdash", u'—'},  {"hellip", u'…'},   {"copy", u'©'},
    {"reg", u'®'},    {"sect", u'§'},   {"para", u'¶'},   {"deg", u'°'},    {"plusmn", u'±'},   {"times", u'×'},
    {"divide", u'÷'}, {"middot", u'·'}, {"bull", u'•'},   {"lsquo", u'‘'},  {"rsquo", u'’'},    {"ldquo", u'“'},
    {"rdquo", u'”'},  {"bdquo", u'„'},  {"sbquo", u'‚'},  {"euro", u'€'},   {"shy", u'\u00AD'}, {"ensp", u' '},
    {"emsp", u' '},   {"thinsp", u' '}, {"Ccedil", u'Ç'}, {"ccedil", u'ç'}, {"Ouml", u'Ö'},     {"ouml", u'ö'},
    {"Uuml", u'Ü'},   {"uuml", u'ü'},   {"frac12", u'½'}, {"numero", u'№'},
}};

// Elements whose content is not page text.
bool skipsContent(QStringView tag) {
    for (const char *name : {"script", "style", "title", "noscript", "template"}) {
        if (tag.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Elements that start or end a block: they break the line.
bool breaksLine(QStringView tag) {
    static const char *const names[] = {"p",  "div", "br",  "h1",         "h2",      "h3",      "h4",    "h5",    "h6",
                                        "li", "ul",  "ol",  "tr",         "td",      "th",      "table", "hr",    "dt",
                                        "dd", "dl",  "pre", "blockquote", "section", "article", "body",  "center"};
    for (const char *name : names) {
        if (tag.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString decodeBytes(QByteArrayView html) {
    QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    return decoder.decode(html);
}

// Collects the text, squeezing blanks: runs of white space become one blank, line breaks one break,
// and no line starts or ends with a blank.
class TextSink {
public:
    void character(QChar c) {
        if (c == u'\u00AD') {
            return; // a soft hyphen is invisible
        }
        if (c.isSpace() || (c.unicode() < 0x20)) {
            m_pendingBlank = true;
            return;
        }
        if (m_pendingBreak && !m_text.isEmpty()) {
            m_text += u'\n';
        } else if (m_pendingBlank && !m_text.isEmpty()) {
            m_text += u' ';
        }
        m_pendingBreak = false;
        m_pendingBlank = false;
        m_text += c;
    }
    void text(QStringView s) {
        for (QChar c : s) {
            character(c);
        }
    }
    void lineBreak() { m_pendingBreak = true; }
    QString take() { return std::move(m_text); }

private:
    QString m_text;
    bool m_pendingBlank = false;
    bool m_pendingBreak = false;
};

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u':' || c == u'_';
}

QString legacyReference(QStringView name) {
    if (name.size() >= 2 && name[0] == u'#') {
        bool ok = false;
        uint code = 0;
        if (name[1] == u'x' || name[1] == u'X') {
            code = name.mid(2).toUInt(&ok, 16);
        } else {
            code = name.mid(1).toUInt(&ok, 10);
        }
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return {};
        }
        if (code == 0xA0) {
            return QStringLiteral(" ");
        }
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    for (const NamedReference &ref : kNamed) {
        if (name == QLatin1String(ref.name)) {
            return QString(QChar(ref.value));
        }
    }
    return {};
}

} // namespace

QString LegacyHtmlToText(QByteArrayView html) {
    // A UTF-16 page can hold lone surrogates; they read as U+FFFD, as malformed UTF-8 does.
    const QString source = WellFormedText(decodeBytes(html));
    const qsizetype n = source.size();
    TextSink sink;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = source[i];
        if (c == u'<') {
            if (source.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype end = source.indexOf(QLatin1String("-->"), i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            qsizetype j = i + 1;
            const bool closing = j < n && source[j] == u'/';
            if (closing) {
                ++j;
            }
            const qsizetype nameStart = j;
            while (j < n && isNameChar(source[j])) {
                ++j;
            }
            const QStringView tag = QStringView(source).mid(nameStart, j - nameStart);
            if (tag.isEmpty() && !(j < n && (source[j] == u'!' || source[j] == u'?'))) {
                sink.character(c); // a lone "<" in text
                ++i;
                continue;
            }
            // The end of the tag, skipping quoted attribute values.
            QChar quote;
            while (j < n && (quote != QChar() || source[j] != u'>')) {
                if (quote != QChar()) {
                    if (source[j] == quote) {
                        quote = QChar();
                    }
                } else if (source[j] == u'"' || source[j] == u'\'') {
                    quote = source[j];
                }
                ++j;
            }
            i = j < n ? j + 1 : n;
            if (!closing && skipsContent(tag) && !(j > 0 && source[j - 1] == u'/')) {
                // Skip to the matching end tag; a missing one ends the page.
                const QString end = QStringLiteral("</") + tag.toString();
                const qsizetype close = source.indexOf(end, i, Qt::CaseInsensitive);
                if (close < 0) {
                    i = n;
                } else {
                    const qsizetype gt = source.indexOf(u'>', close);
                    i = gt < 0 ? n : gt + 1;
                }
                continue;
            }
            if (breaksLine(tag)) {
                sink.lineBreak();
            }
            continue;
        }
        if (c == u'&') {
            qsizetype j = i + 1;
            while (j < n && j - i <= 12 && (source[j].isLetterOrNumber() || source[j] == u'#')) {
                ++j;
            }
            if (j < n && source[j] == u';') {
                const QString decoded = legacyReference(QStringView(source).mid(i + 1, j - i - 1));
                if (!decoded.isEmpty()) {
                    sink.text(decoded);
                    i = j + 1;
                    continue;
                }
            }
        }
        sink.character(c);
        ++i;
    }
    return sink.take();
}
