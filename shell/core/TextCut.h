#pragma once

#include <QString>
#include <QStringView>

/// What a cut text keeps of a text that is too long: its first `head` characters, its last `tail`
/// characters (of those the start did not keep), and `mark` where the rest was.
struct TextCut {
    qsizetype head = 0;
    qsizetype tail = 0;
    QStringView mark;
};

/// `text` as it is when it has at most `limit` characters (UTF-16 units, as QString counts them);
/// otherwise the part of it that `cut` keeps. A cut never splits a surrogate pair (a letter beyond
/// the Basic Multilingual Plane, an emoji, takes two units, and half of one is no character at all:
/// a box on the screen, a fault in the database's UTF-8), so it keeps one unit fewer at such a place.
///   CutText(u"abcdef"_s, 4)                                        #=> "abcd"
///   CutText(u"abc😀d"_s, 4)                                         #=> "abc"
///   CutText(u"abcdefghijk"_s, 10, {.head = 3, .tail = 3, .mark = u" … "}) #=> "abc … ijk"
QString CutText(const QString &text, qsizetype limit, const TextCut &cut);

/// The start of `text` when it is longer than `limit`, with `mark` after it.
///   CutText(QString(5000, u'a'), 1000, u"…").size() #=> 1001
inline QString CutText(const QString &text, qsizetype limit, QStringView mark = {}) {
    return CutText(text, limit, TextCut{.head = limit, .tail = 0, .mark = mark});
}
