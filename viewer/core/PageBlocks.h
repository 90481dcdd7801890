#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

/// What separates a text segment of a page from the one before it, as the page's reader collects them
/// (PageFind.js): nothing, a line break (`<br>`) inside a block, or the edge of a block.
enum class SegmentBreak : char { None, Line, Block };

/// The beginning of one block of a page (a paragraph, a heading, a list item, a cell): what the page's
/// outline reads to find its articles and headings.
struct PageBlock {
    int segment = 0;      ///< the block's first text segment that shows a letter: where it stands in the page
    int headingLevel = 0; ///< 1..6 for a block of an HTML heading (h1..h6), 0 otherwise
    QString text;         ///< its first characters, white space as shown, '\n' for a line break
    friend bool operator==(const PageBlock &, const PageBlock &) = default;
};

/// The blocks of a page from its text segments, each with its first `prefixLength` characters as the
/// page holds them (white space counted as it stands), shown: runs of white space are one space, a
/// block's edges have none, and a blank block is left out. So a block reads the same from the whole
/// text as from the first `prefixLength` characters of each of its segments' text, which is what the
/// page's script sends where only the outline is wanted. `levels[i]` is the heading level segment i
/// lies in (0: none); missing entries are None and 0.
///
///   PageBlocks({"Maddə", " 11.", "İş vaxtı", "Mətn"},
///              {SegmentBreak::Block, SegmentBreak::None, SegmentBreak::Line, SegmentBreak::Block}, {2, 2, 2, 0})
///   #=> {{0, 2, "Maddə 11.\nİş vaxtı"}, {3, 0, "Mətn"}}
QList<PageBlock> PageBlocks(const QList<QStringView> &segments, const QList<SegmentBreak> &breaks,
                            const QList<int> &levels, int prefixLength = 240);
QList<PageBlock> PageBlocks(const QStringList &segments, const QList<SegmentBreak> &breaks, const QList<int> &levels,
                            int prefixLength = 240);
