/*
 * Builds a quotation's source line from a title and up to two outline entries, then joins it to
 * the passage as plain text or as escaped HTML.
 */
#include "viewer/core/Citation.h"

QString Citation::sourceLine(const QString &title, const OutlineEntry *first, const OutlineEntry *last) {
    QString line = QStringLiteral("— ") + title.simplified();
    if (!first && !last) {
        return line;
    }
    // Covers a passage with one known end and one whose ends are equal, by pointer or by value;
    // past this point both pointers are non-null.
    if (!first || !last || first == last || *first == *last) {
        return line + QStringLiteral(", ") + (first ? first : last)->name();
    }
    if (first->kind == last->kind) {
        return line + QStringLiteral(", ") + first->name() + u'–' + last->number;
    }
    return line + QStringLiteral(", ") + first->name() + QStringLiteral(" – ") + last->name();
}

QString Citation::plainText(const QString &passage, const QString &source) {
    return passage.trimmed() + u'\n' + source;
}

QString Citation::html(const QString &passage, const QString &source) {
    QString body;
    // Each line is escaped on its own; a blank line gives an empty paragraph.
    for (const QString &paragraph : passage.trimmed().split(u'\n')) {
        body += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    }
    return QStringLiteral("<meta charset=\"utf-8\">") + body + QStringLiteral("<p>") + source.toHtmlEscaped() +
           QStringLiteral("</p>");
}
