#include "ShownText.h"

#include <QChar>

namespace {

enum class Kind { Letter, Blank, Skip };

Kind kindOf(char16_t c) {
    if (c > 0x20 && c < 0x7F) {
        return Kind::Letter;
    }
    if (QChar::isSpace(c)) {
        return Kind::Blank;
    }
    // Control characters and the soft hyphen are drawn as nothing.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD) {
        return Kind::Skip;
    }
    return Kind::Letter;
}

} // namespace

ShownText::ShownText() {
    m_pieces.push_back({0, 0, 0, 0}); // the end: a ring of one
}

int ShownText::insertBefore(int anchor) {
    const int index = int(m_pieces.size());
    const int prev = m_pieces[size_t(anchor)].prev;
    m_pieces.push_back({m_chars.size(), m_chars.size(), prev, anchor});
    m_pieces[size_t(prev)].next = index;
    m_pieces[size_t(anchor)].prev = index;
    return index;
}

int ShownText::anchorBefore(int anchor) {
    return insertBefore(anchor);
}

ShownText::Piece &ShownText::pieceFor(int anchor) {
    // The piece just before the anchor grows if it ends where the characters end; else a new one.
    const int prev = m_pieces[size_t(anchor)].prev;
    if (prev != 0 && m_pieces[size_t(prev)].to == m_chars.size() &&
        m_pieces[size_t(prev)].from != m_pieces[size_t(prev)].to) {
        return m_pieces[size_t(prev)];
    }
    return m_pieces[size_t(insertBefore(anchor))];
}

void ShownText::append(int anchor, QStringView text, bool preformatted) {
    if (text.isEmpty()) {
        return;
    }
    Piece &piece = pieceFor(anchor);
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    qsizetype run = 0; // start of a stretch of letters copied as it stands
    for (qsizetype i = 0; i < n; ++i) {
        const Kind kind = kindOf(s[i]);
        if (kind == Kind::Letter) {
            continue;
        }
        m_chars.append(QStringView(s + run, i - run));
        if (kind == Kind::Blank) {
            m_chars.append(preformatted && (s[i] == u'\n' || s[i] == u'\r') ? u'\n' : u' ');
        }
        run = i + 1;
    }
    m_chars.append(QStringView(s + run, n - run));
    piece.to = m_chars.size();
}

void ShownText::lineBreak(int anchor) {
    Piece &piece = pieceFor(anchor);
    m_chars.append(u'\n');
    piece.to = m_chars.size();
}

QString ShownText::take() {
    QString out;
    out.reserve(m_chars.size());
    bool blank = false;
    bool lineBreak = false;
    for (int p = m_pieces[0].next; p != 0; p = m_pieces[size_t(p)].next) {
        const Piece &piece = m_pieces[size_t(p)];
        const QChar *s = m_chars.constData();
        qsizetype run = piece.from; // letters waiting to be copied
        for (qsizetype i = piece.from; i < piece.to; ++i) {
            const char16_t c = s[i].unicode();
            if (c != u' ' && c != u'\n') {
                if (blank || lineBreak) {
                    if (!out.isEmpty()) {
                        out += lineBreak ? u'\n' : u' ';
                    }
                    blank = lineBreak = false;
                    run = i;
                }
                continue;
            }
            if (!blank && !lineBreak) {
                out.append(QStringView(s + run, i - run));
            }
            if (c == u'\n') {
                lineBreak = true;
            } else {
                blank = true;
            }
        }
        if (!blank && !lineBreak) {
            out.append(QStringView(s + run, piece.to - run));
        }
    }
    m_chars.clear();
    m_pieces.resize(1);
    m_pieces[0] = {0, 0, 0, 0};
    return out;
}
