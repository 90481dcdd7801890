/*
 * Shortens a text over the limit to its two ends, 3 characters of ellipsis between them.
 */
#include "viewer/core/LongText.h"

QString LongText::cutInMiddle(const QString &text, int limit, int keptAtEachEnd) {
    if (text.size() <= limit) {
        return text;
    }
    return text.left(keptAtEachEnd) + QStringLiteral(" … ") + text.right(keptAtEachEnd);
}
