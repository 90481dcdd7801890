#include "AzerbaijaniCase.h"

namespace {
constexpr char16_t CapitalDottedI = u'\u0130';
constexpr char16_t SmallDotlessI = u'\u0131';
} // namespace

QChar FoldAzerbaijani(QChar c) {
    if (c == u'I') {
        return QChar(SmallDotlessI);
    }
    if (c == QChar(CapitalDottedI)) {
        return QChar(u'i');
    }
    return c.toLower();
}

QString FoldAzerbaijani(const QString &text) {
    QString folded = text;
    for (QChar &c : folded) {
        c = FoldAzerbaijani(c);
    }
    return folded;
}
