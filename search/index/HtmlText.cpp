#include "search/index/HtmlText.h"

#include "search/index/HtmlEncoding.h"
#include "search/index/HtmlReferences.h"
#include "search/index/HtmlTokenizer.h"
#include "search/index/HtmlTreeReader.h"
#include "search/index/ShownText.h"
#include "text/AzerbaijaniFold.h"

// The page is read by our own tokenizer and tree construction; HtmlTreeReader.h says why.

namespace {

// Runs of ASCII white space to one blank and none at either end, as document.title has it; other
// spaces (a no-break space) stay.
QString squeezedTitle(const QString &title) {
    QString out;
    out.reserve(title.size());
    bool blank = false;
    for (QChar c : title) {
        if (IsHtmlWhiteSpace(c)) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank) {
            out += u' ';
            blank = false;
        }
        out += c;
    }
    return out;
}

} // namespace

QString DecodeCharacterReference(QStringView name) {
    if (name.size() >= 2 && name[0] == u'#') {
        const bool hex = name[1] == u'x' || name[1] == u'X';
        const QStringView digits = name.mid(hex ? 2 : 1);
        if (digits.isEmpty()) {
            return {};
        }
        quint64 number = 0;
        for (QChar c : digits) {
            const int d = hex ? QStringView(&c, 1).toInt(nullptr, 16) : c.digitValue();
            const bool isDigit = hex ? (c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f')) : c.isDigit();
            if (!isDigit || c.unicode() > 0x7F) {
                return {};
            }
            number = std::min<quint64>(number * (hex ? 16 : 10) + quint64(d), 0x110000);
        }
        const char32_t c = NumericReferenceCharacter(number);
        return QString::fromUcs4(&c, 1);
    }
    const QString terminated = name.toString() + u';';
    const NamedReferenceMatch match = MatchNamedReference(terminated);
    if (match.length != terminated.size()) {
        return {};
    }
    const char32_t chars[2] = {match.first, match.second};
    return QString::fromUcs4(chars, match.second ? 2 : 1);
}

HtmlPage ReadHtmlPage(QByteArrayView html) {
    // A UTF-16 page can hold lone surrogates; they read as U+FFFD, as malformed UTF-8 does.
    const QString source = WellFormedText(DecodeHtml(html));
    ShownText text(source.size());
    HtmlTokenizer tokenizer(source);
    HtmlTreeReader reader(tokenizer, text);
    tokenizer.run(reader);
    reader.finish();
    return {reader.takeText(), squeezedTitle(reader.title())};
}

QString HtmlToText(QByteArrayView html) {
    return ReadHtmlPage(html).text;
}
