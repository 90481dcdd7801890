#include "search/index/ShownText.h"

#include <QChar>
#include <algorithm>

namespace {

enum class Kind { Letter, Blank, Skip };

// The marks of an inline block's edges in the characters; control characters are never text.
constexpr char16_t kEdgeStart = 1;
constexpr char16_t kEdgeEnd = 2;

Kind kindOf(char16_t c) {
    if (c > 0x20 && c < 0x7F) {
        return Kind::Letter;
    }
    if (c > 0xAD && c < 0x1680) {
        return Kind::Letter; // (no white space there: most letters of a text ask no more)
    }
    if (QChar::isSpace(c)) {
        return Kind::Blank;
    }
    // Control characters, the soft hyphen and the zero-width no-break space are drawn as nothing.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0xFEFF) {
        return Kind::Skip;
    }
    return Kind::Letter;
}

} // namespace

ShownText::ShownText(qsizetype expected) {
    m_chars.resize(std::max<qsizetype>(expected, 64)); // written in place: m_used of it so far
    m_pieces.push_back({0, 0, 0, 0});                  // the end: a ring of one
}

QChar *ShownText::room(qsizetype n) {
    if (m_used + n > m_chars.size()) {
        m_chars.resize(std::max(m_chars.size() * 2, m_used + n));
    }
    return m_chars.data();
}

int ShownText::insertBefore(int anchor) {
    const int index = int(m_pieces.size());
    const int prev = m_pieces[size_t(anchor)].prev;
    m_pieces.push_back({m_used, m_used, prev, anchor});
    m_pieces[size_t(prev)].next = index;
    m_pieces[size_t(anchor)].prev = index;
    return index;
}

int ShownText::anchorBefore(int anchor) {
    return insertBefore(anchor);
}

ShownText::Piece &ShownText::pieceFor(int anchor, int tag) {
    // The piece just before the anchor grows if it ends where the characters end and has the same
    // tag; else a new one.
    const int prev = m_pieces[size_t(anchor)].prev;
    Piece &last = m_pieces[size_t(prev)];
    if (prev != 0 && last.to == m_used && last.from != last.to && last.tag == tag) {
        return last;
    }
    const int index = insertBefore(anchor);
    m_pieces[size_t(index)].tag = tag;
    return m_pieces[size_t(index)];
}

void ShownText::separate(Piece &piece, char16_t separator) {
    // Squeezed as it is written: a blank after a blank or a break adds nothing, a break after a
    // blank replaces it. What stands at the edges of pieces is squeezed by take().
    if (piece.to > piece.from) {
        QChar &last = m_chars.data()[piece.to - 1];
        if (last == u'\n' || last == separator) {
            return;
        }
        if (last == u' ') {
            last = QChar(separator);
            return;
        }
    }
    room(1)[m_used++] = QChar(separator);
    piece.to = m_used;
}

void ShownText::append(int anchor, QStringView text, bool preformatted, int tag) {
    if (text.isEmpty()) {
        return;
    }
    Piece &piece = pieceFor(anchor, tag);
    // Written in place, squeezed as it goes (see separate()); the text takes at most its own length.
    char16_t *d = reinterpret_cast<char16_t *>(room(text.size()));
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    qsizetype w = m_used;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        const Kind kind = kindOf(c);
        if (kind == Kind::Letter) {
            d[w++] = c;
            continue;
        }
        if (kind == Kind::Skip) {
            continue;
        }
        const char16_t separator = preformatted && (c == u'\n' || c == u'\r') ? u'\n' : u' ';
        if (w > piece.from) {
            char16_t &last = d[w - 1];
            if (last == u'\n' || last == separator) {
                continue;
            }
            if (last == u' ') {
                last = separator;
                continue;
            }
        }
        d[w++] = separator;
    }
    m_used = w;
    piece.to = w;
}

void ShownText::lineBreak(int anchor, int tag) {
    separate(pieceFor(anchor, tag), u'\n');
}

void ShownText::boxEdge(int anchor, bool start, int tag) {
    Piece &piece = pieceFor(anchor, tag);
    room(1)[m_used++] = QChar(start ? kEdgeStart : kEdgeEnd);
    piece.to = m_used;
    m_edges = true;
}

void ShownText::clear() {
    m_used = 0;
    m_edges = false;
    m_pieces.resize(1);
    m_pieces[0] = {0, 0, 0, 0};
}

QString ShownText::take(const std::function<bool(int tag)> &shown) {
    const int first = m_pieces[0].next;
    if (first != 0 && m_pieces[size_t(first)].next == 0 && !m_edges &&
        (m_pieces[size_t(first)].tag == Shown || !shown || shown(m_pieces[size_t(first)].tag))) {
        // One piece, squeezed already: only its edges go.
        const Piece &piece = m_pieces[size_t(first)];
        qsizetype from = piece.from;
        qsizetype to = piece.to;
        while (from < to && (m_chars[from] == u' ' || m_chars[from] == u'\n')) {
            ++from;
        }
        while (to > from && (m_chars[to - 1] == u' ' || m_chars[to - 1] == u'\n')) {
            --to;
        }
        QString out;
        if (from == 0 && to * 4 >= m_chars.size() * 3) {
            m_chars.truncate(to); // given away whole, unless most of its room would go with it
            out = std::move(m_chars);
        } else {
            out = m_chars.mid(from, to - from);
        }
        m_chars = QString();
        m_used = 0;
        m_pieces.resize(1);
        m_pieces[0] = {0, 0, 0, 0};
        return out;
    }
    QString out;
    out.reserve(m_used);
    bool blank = false;        // a blank is due before the next letter
    bool lineBreak = false;    // ... or a line break
    bool leading = false;      // just inside an inline block's start, where blanks are not drawn
    bool blankAtStart = false; // ... a blank due before that start
    bool letterSinceStart = false;
    for (int p = m_pieces[0].next; p != 0; p = m_pieces[size_t(p)].next) {
        const Piece &piece = m_pieces[size_t(p)];
        if (piece.tag != Shown && shown && !shown(piece.tag)) {
            continue;
        }
        const QChar *s = m_chars.constData();
        qsizetype run = piece.from; // letters waiting to be copied
        auto flush = [&](qsizetype end) {
            if (!blank && !lineBreak && end > run) {
                out.append(QStringView(s + run, end - run));
            }
        };
        for (qsizetype i = piece.from; i < piece.to; ++i) {
            const char16_t c = s[i].unicode();
            if (c == kEdgeStart || c == kEdgeEnd) {
                flush(i);
                run = i + 1;
                leading = c == kEdgeStart;
                if (c == kEdgeStart) {
                    blankAtStart = blank;
                    letterSinceStart = false;
                } else {
                    blank = letterSinceStart ? false : blankAtStart; // not the blank just inside its end
                }
                continue;
            }
            if (c != u' ' && c != u'\n') {
                if (blank || lineBreak) {
                    if (!out.isEmpty()) {
                        out += lineBreak ? u'\n' : u' ';
                    }
                    blank = lineBreak = false;
                    run = i;
                }
                leading = false;
                letterSinceStart = true;
                continue;
            }
            flush(i);
            run = i + 1;
            if (c == u'\n') {
                lineBreak = true;
            } else if (!leading) {
                blank = true;
            }
        }
        flush(piece.to);
    }
    m_edges = false;
    m_chars = QString();
    m_used = 0;
    m_pieces.resize(1);
    m_pieces[0] = {0, 0, 0, 0};
    return out;
}
