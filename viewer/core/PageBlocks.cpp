#include "viewer/core/PageBlocks.h"

QList<PageBlock> PageBlocks(const QStringList &segments, const QList<SegmentBreak> &breaks, const QList<int> &levels,
                            int prefixLength) {
    QList<PageBlock> blocks;
    PageBlock block;
    bool shown = false; // the block has a character that is not white space
    bool pendingSpace = false;
    bool pendingLine = false;
    const auto finish = [&] {
        if (shown) {
            blocks.append(std::move(block));
        }
        block = PageBlock();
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
        const QString &text = segments.at(s);
        // Only the beginning of a block is read: a paragraph of a megabyte costs no more than a line.
        for (qsizetype i = 0; i < text.size() && block.text.size() < prefixLength; ++i) {
            const QChar c = text.at(i);
            if (c.isSpace()) {
                pendingSpace = true;
                continue;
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
            block.text.append(c);
        }
    }
    finish();
    return blocks;
}
