#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

/// The text of a page as it is shown, gathered while the page is read: mostly in reading order, but
/// the tree construction may place text before a table that is still open (text "fostered" out of
/// a table). So the text is kept as pieces in a list, written at anchors; `take()` joins them and
/// squeezes the white space: each run of blanks is one blank, each run of line breaks one break, and
/// no line starts or ends with a blank. Text written with a tag other than Shown is kept or left out
/// by `take()`'s verdict on the tag: text whose being shown is known only at the end of the page.
///   ShownText t; t.append(t.end(), u" a  b ", false); t.lineBreak(t.end()); t.append(t.end(), u"c", false);
///   t.take() #=> "a b\nc"
class ShownText {
public:
    /// `expected`: about how many characters will be written, to allocate once.
    explicit ShownText(qsizetype expected = 0);

    /// The tag of text that is shown.
    static constexpr int Shown = -1;

    /// The anchor at the end of the text.
    int end() const { return 0; }
    /// A new anchor just before `anchor`: text written there comes before whatever `anchor` gets next.
    int anchorBefore(int anchor);

    /// Writes text at an anchor. White space becomes a blank, or in preformatted text a line break for
    /// a line feed or carriage return; control characters, soft hyphens and zero-width no-break spaces
    /// (a byte-order mark), which show as nothing, are left out.
    void append(int anchor, QStringView text, bool preformatted, int tag = Shown);
    /// Writes a line break at an anchor.
    void lineBreak(int anchor, int tag = Shown);
    /// Writes the start or the end of an inline box drawn as a block of its own (a button, an
    /// inline-block): white space just inside it is not drawn, while white space around it is.
    void boxEdge(int anchor, bool start, int tag = Shown);
    /// Forgets everything written (a frameset takes the place of the page's body).
    void clear();

    /// The squeezed text; `shown` says of each tag but Shown whether its text is kept.
    QString take(const std::function<bool(int tag)> &shown = {});

private:
    struct Piece {
        qsizetype from = 0; // a stretch of m_chars
        qsizetype to = 0;
        int prev = -1;
        int next = -1;
        int tag = Shown;
    };
    int insertBefore(int anchor);
    Piece &pieceFor(int anchor, int tag);
    void separate(Piece &piece, char16_t separator);
    QChar *room(qsizetype n);

    QString m_chars;             // every character written, in the order written, white space as ' ' and '\n'
    qsizetype m_used = 0;        // ... in its first m_used places, the rest room to write in
    bool m_edges = false;        // ... and the edges of inline blocks (U+0001, U+0002) among them
    std::vector<Piece> m_pieces; // piece 0 is the end of the list; its next is the first piece
};
