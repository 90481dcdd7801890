#include "viewer/core/PageBlocks.h"

#include <algorithm>

QList<PageBlock> PageBlocks(const QList<QStringView> &segments, const QList<SegmentBreak> &breaks,
                            const QList<int> &levels, int prefixLength) {
    QList<PageBlock> blocks;
    PageBlock block;
    bool shown = false; // the block has a character that is not white space
    bool pendingSpace = false;
    bool pendingLine = false;
    qsizetype left = prefixLength; // characters of the block still to read, white space counted
    const auto finish = [&] {
        if (shown) {
            blocks.append(std::move(block));
        }
        block = PageBlock();
        left = prefixLength;
        shown = false;
        pendingSpace = false;
        pendingLine = false;
    };
    for (int s = 0; s < segments.size(); ++s) {
        const SegmentBreak before = s < breaks.size() ? breaks.at(s) : SegmentBreak::None;
        if (before == SegmentBreak::Block) {
            finish();
        } else if (before == SegmentBreak::Line) {
            pendingLine = true;
        }
        // Only the beginning of a block is read: a paragraph of a megabyte costs no more than a line.
        const QStringView text = segments.at(s).left(left);
        left -= text.size();
        // Word by word: white space between words is one space or one line break.
        for (qsizetype i = 0; i < text.size();) {
            if (text.at(i).isSpace()) {
                pendingSpace = true;
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            while (end < text.size() && !text.at(end).isSpace()) {
                ++end;
            }
            if (!shown) {
                shown = true;
                block.segment = s;
                block.headingLevel = s < levels.size() ? levels.at(s) : 0;
            } else if (pendingLine) {
                block.text.append(u'\n');
            } else if (pendingSpace) {
                block.text.append(u' ');
            }
            pendingSpace = false;
            pendingLine = false;
            block.text.append(text.mid(i, end - i));
            i = end;
        }
    }
    finish();
    return blocks;
}

QList<PageBlock> PageBlocks(const QStringList &segments, const QList<SegmentBreak> &breaks, const QList<int> &levels,
                            int prefixLength) {
    QList<QStringView> views;
    views.reserve(segments.size());
    for (const QString &s : segments) {
        views.append(s);
    }
    return PageBlocks(views, breaks, levels, prefixLength);
}
