#include "search/index/HtmlEncoding.h"

#include "search/index/HtmlTokenizer.h"

#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <unicode/ucsdet.h>

namespace {

// Labels that mean another encoding than the system's converters would take them for, by the
// Encoding Standard; any other label is given to the converters as it stands.
struct Label {
    const char *label;
    const char *encoding;
};
constexpr Label kLabels[] = {
    {"ansi_x3.4-1968", "windows-1252"},
    {"ascii", "windows-1252"},
    {"cp819", "windows-1252"},
    {"csisolatin1", "windows-1252"},
    {"ibm819", "windows-1252"},
    {"iso-8859-1", "windows-1252"},
    {"iso-ir-100", "windows-1252"},
    {"iso8859-1", "windows-1252"},
    {"iso88591", "windows-1252"},
    {"iso_8859-1", "windows-1252"},
    {"iso_8859-1:1987", "windows-1252"},
    {"l1", "windows-1252"},
    {"latin1", "windows-1252"},
    {"us-ascii", "windows-1252"},
    {"x-cp1252", "windows-1252"},
    {"csisolatin5", "windows-1254"},
    {"iso-8859-9", "windows-1254"},
    {"iso-ir-148", "windows-1254"},
    {"iso8859-9", "windows-1254"},
    {"iso88599", "windows-1254"},
    {"iso_8859-9", "windows-1254"},
    {"iso_8859-9:1989", "windows-1254"},
    {"l5", "windows-1254"},
    {"latin5", "windows-1254"},
    {"x-cp1254", "windows-1254"},
    {"x-cp1251", "windows-1251"},
    {"dos-874", "windows-874"},
    {"iso-8859-11", "windows-874"},
    {"iso8859-11", "windows-874"},
    {"iso885911", "windows-874"},
    {"tis-620", "windows-874"},
    // A page that says it is UTF-16 in its own markup cannot be: the markup was read as ASCII.
    {"unicodefffe", "UTF-8"},
    {"utf-16be", "UTF-8"},
    {"utf-16", "UTF-8"},
    {"utf-16le", "UTF-8"},
    {"csunicode", "UTF-8"},
    {"iso-10646-ucs-2", "UTF-8"},
    {"ucs-2", "UTF-8"},
    {"unicode", "UTF-8"},
    {"unicodefeff", "UTF-8"},
    {"unicode-1-1-utf-8", "UTF-8"},
    {"unicode11utf8", "UTF-8"},
    {"unicode20utf8", "UTF-8"},
    {"utf8", "UTF-8"},
    {"x-unicode20utf8", "UTF-8"},
};

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

// The encoding a label names, or an empty text for a label the converters do not know.
QString encodingOf(QStringView label) {
    const QString key = label.trimmed().toString().toLower();
    if (key.isEmpty()) {
        return QString();
    }
    for (const Label &l : kLabels) {
        if (key == QLatin1String(l.label)) {
            return QString::fromLatin1(l.encoding);
        }
    }
    return QStringDecoder(key.toLatin1().constData()).isValid() ? key : QString();
}

// The charset named in a Content-Type's value: "text/html; charset=windows-1254" #=> windows-1254.
QString charsetOfContent(QStringView content) {
    qsizetype at = 0;
    while (true) {
        at = content.indexOf(QLatin1String("charset"), at, Qt::CaseInsensitive);
        if (at < 0) {
            return QString();
        }
        at += 7;
        qsizetype k = at;
        while (k < content.size() && isSpace(content[k])) {
            ++k;
        }
        if (k < content.size() && content[k] == u'=') {
            at = k + 1;
            break;
        }
    }
    while (at < content.size() && isSpace(content[at])) {
        ++at;
    }
    qsizetype end = at;
    if (at < content.size() && (content[at] == u'"' || content[at] == u'\'')) {
        const QChar quote = content[at++];
        end = content.indexOf(quote, at);
        return end < 0 ? QString() : content.mid(at, end - at).toString();
    }
    while (end < content.size() && !isSpace(content[end]) && content[end] != u';') {
        ++end;
    }
    return content.mid(at, end - at).toString();
}

// The engine's search for a <meta> that declares the code page: the page read as Latin-1 by the
// tokenizer, tag by tag, as long as it is in the head, and past the head up to 1,024 characters.
class MetaCharset : public HtmlTokenSink {
public:
    explicit MetaCharset(HtmlTokenizer &tokenizer) : m_tokenizer(tokenizer) {}
    QString encoding;
    bool decided = false;

    void characters(QStringView) override { pastLimit(); }
    void comment() override {}
    void doctype(const HtmlDoctype &) override {}
    bool allowsCdata() const override { return false; }
    void startTag(const HtmlStartTag &tag) override { seen(HtmlTagOf(tag.name), &tag); }
    void endTag(QStringView name) override { seen(HtmlTagOf(name), nullptr); }

private:
    void seen(HtmlTag tag, const HtmlStartTag *start) {
        if (start && tag != HtmlTag::Other) {
            // The content models of the elements it knows, so that markup in a script is not read
            // (as the engine's own search does, without scripts, so a <noscript>'s content is read).
            const HtmlContent content = tag == HtmlTag::Noscript ? HtmlContent::Markup : TraitsOf(tag).content;
            m_tokenizer.setContent(content, start->name);
            if (tag == HtmlTag::Meta) {
                meta(*start);
                if (decided) {
                    return;
                }
            }
        }
        const bool headTag = IsHeadTag(tag) || (start && (tag == HtmlTag::Html || tag == HtmlTag::Head));
        m_inHead = m_inHead && headTag;
        pastLimit();
    }
    void pastLimit() {
        if (!m_inHead && m_tokenizer.position() >= 1024) {
            decided = true;
            m_tokenizer.stop();
        }
    }
    static bool IsHeadTag(HtmlTag tag) {
        return tag == HtmlTag::Script || tag == HtmlTag::Noscript || tag == HtmlTag::Style || tag == HtmlTag::Link ||
               tag == HtmlTag::Meta || tag == HtmlTag::Object || tag == HtmlTag::Title || tag == HtmlTag::Base;
    }
    void meta(const HtmlStartTag &tag) {
        bool pragma = false;
        bool fromCharset = false;
        QString charset;
        for (qsizetype k = 0; k < tag.count(); ++k) {
            const QStringView name = tag.nameAt(k);
            if (name == u"http-equiv") {
                pragma =
                    pragma || tag.valueAt(k).trimmed().compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0;
            } else if (charset.isEmpty() && name == u"charset") {
                charset = tag.valueAt(k).toString();
                fromCharset = true;
            } else if (charset.isEmpty() && name == u"content") {
                charset = charsetOfContent(tag.valueAt(k));
            }
        }
        if (charset.isEmpty() || !(fromCharset || pragma)) {
            return;
        }
        const QString found = encodingOf(charset);
        if (!found.isEmpty()) {
            encoding = found;
            decided = true;
            m_tokenizer.stop();
        }
    }

    HtmlTokenizer &m_tokenizer;
    bool m_inHead = true;
};

// A guess at the code page of a page that declares none and is not UTF-8, from its bytes, as the
// engine makes one (it has a detector of its own, which Debian does not package; ICU's guesses the
// same for a page in one language's legacy code page).
QString guessedEncoding(QByteArrayView html) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), &ucsdet_close);
    if (U_FAILURE(status)) {
        return QString();
    }
    ucsdet_setText(detector.get(), html.data(), int32_t(std::min<qsizetype>(html.size(), 64 * 1024)), &status);
    const UCharsetMatch *match = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || !match) {
        return QString();
    }
    const char *name = ucsdet_getName(match, &status);
    return U_FAILURE(status) || !name ? QString() : encodingOf(QString::fromLatin1(name));
}

// Whether the bytes are UTF-8 throughout (the first 64 KB of them, as much as the guess reads).
bool validUtf8(QByteArrayView html) {
    const auto *s = reinterpret_cast<const unsigned char *>(html.data());
    const qsizetype n = std::min<qsizetype>(html.size(), 64 * 1024);
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = s[i];
        const int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (more < 0 || (more > 0 && c < 0xC2 && more == 1)) {
            return false;
        }
        if (i + more >= n) {
            return i + more < html.size() || more == 0; // a character cut off by the 64 KB counts as whole
        }
        for (int k = 1; k <= more; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                return false;
            }
        }
        i += 1 + more;
    }
    return true;
}

QString declaredEncoding(QByteArrayView html) {
    // Read from the page's first 4 KB, where a declaration usually is, else from all of it (a tag cut
    // off at the 4 KB is read again), so that no page is read more than 4 KB over.
    for (const qsizetype part : {qsizetype(4096), html.size()}) {
        const qsizetype size = std::min(part, html.size());
        const QString latin1 = QString::fromLatin1(html.data(), size);
        HtmlTokenizer tokenizer(latin1);
        tokenizer.keepAttributesOf(QStringLiteral("meta"));
        MetaCharset sink(tokenizer);
        tokenizer.run(sink);
        if (sink.decided || size == html.size()) {
            return sink.encoding;
        }
    }
    return QString();
}

} // namespace

QString HtmlEncoding(QByteArrayView html) {
    if (html.startsWith("\xEF\xBB\xBF")) {
        return QStringLiteral("UTF-8");
    }
    if (html.startsWith("\xFE\xFF")) {
        return QStringLiteral("UTF-16BE");
    }
    if (html.startsWith("\xFF\xFE")) {
        return QStringLiteral("UTF-16LE");
    }
    const QString declared = declaredEncoding(html);
    if (!declared.isEmpty()) {
        return declared;
    }
    if (!validUtf8(html)) {
        const QString guessed = guessedEncoding(html);
        if (!guessed.isEmpty()) {
            return guessed;
        }
    }
    return QStringLiteral("UTF-8");
}

QString DecodeHtml(QByteArrayView html) {
    QStringDecoder decoder(HtmlEncoding(html).toLatin1().constData());
    if (!decoder.isValid()) {
        decoder = QStringDecoder(QStringDecoder::Utf8);
    }
    return decoder.decode(html);
}
