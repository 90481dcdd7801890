#pragma once

#include <QString>

/// The viewer's own sentences, in one place.
namespace ViewerTexts {

/// The notice before printing at once.
inline QString printNotice() {
    return QStringLiteral("print");
}
inline QString noPrinter() {
    return QStringLiteral("Printer tapılmadı: səhifə çap olunmadı.");
}
inline QString printerRefused() {
    return QStringLiteral("Printer çap tapşırığını qəbul etmədi: səhifə çap olunmadı.");
}
inline QString nothingToPrint() {
    return QStringLiteral("Çap üçün səhifə yoxdur.");
}
inline QString pageNotPrepared() {
    return QStringLiteral("Səhifəni çapa hazırlamaq mümkün olmadı.");
}

/// The print dialog's tab of the program's own print options.
inline QString printMarksTab() {
    return QStringLiteral("Səhifə");
}

/// Printing waits for the engine to lay the page out; the user may stop waiting.
inline QString preparingPrint() {
    return QStringLiteral("Səhifə çapa hazırlanır…");
}
inline QString stopPreparing() {
    return QStringLiteral("Dayandır");
}
/// The notice over a page that has not come after a few seconds, and its button.
inline QString slowPage() {
    return QStringLiteral("Səhifə hələ açılır. Çox böyük və ya zədəli səhifə uzun çəkə bilər.");
}
inline QString stopLoading() {
    return QStringLiteral("Dayandır");
}
/// The longest text of a page's own dialog that is shown.
inline constexpr int ScriptDialogTextLength = 500;

// The find dialog.
inline QString findTitle() {
    return QStringLiteral("Səhifədə axtar");
}
inline QString findLabel() {
    return QStringLiteral("Axtarılan:");
}
inline QString findNext() {
    return QStringLiteral("Növbəti");
}
inline QString findPrevious() {
    return QStringLiteral("Əvvəlki");
}
inline QString findMatchCase() {
    return QStringLiteral("Böyük-kiçik hərfləri fərqləndir");
}
inline QString findClose() {
    return QStringLiteral("Bağla");
}
/// The phrase box, as a screen reader names it.
inline QString findPhraseName() {
    return QStringLiteral("Axtarılan ifadə");
}
/// The count, as a screen reader names it: "Tapıntı 2 / 5", "Maddə 12, tapıntı 2 / 5", "Tapıntı yoxdur".
inline QString findCountName(int current, int total, const QString &article = QString()) {
    if (total <= 0) {
        return QStringLiteral("Tapıntı yoxdur");
    }
    const QString count = QStringLiteral("%1 / %2").arg(current + 1).arg(total);
    return article.isEmpty() ? QStringLiteral("Tapıntı ") + count : article + QStringLiteral(", tapıntı ") + count;
}
/// What a screen reader says of a search's hit as it opens: the phrase, how often it was found, the
/// article the first match lies in (where the page has one there) and the words around it.
inline QString hitDescription(const QString &phrase, int total, const QString &article, const QString &around) {
    return QStringLiteral("“%1” %2 yerdə tapıldı. Birincisi%3: %4")
        .arg(phrase)
        .arg(total)
        .arg(article.isEmpty() ? QString() : QStringLiteral(" — ") + article)
        .arg(around);
}
/// "N / M": the current match and the number of matches; "0 / 0" when there is none. With the article
/// the current match lies in: "Maddə 12 · 1 / 3".
inline QString findCount(int current, int total, const QString &article = QString()) {
    const QString count = QStringLiteral("%1 / %2").arg(total > 0 ? current + 1 : 0).arg(total);
    return article.isEmpty() ? count : article + QStringLiteral(" · ") + count;
}
/// The widest count line the find box makes room for.
inline QString widestFindCount() {
    return findCount(9998, 9999, QStringLiteral("Maddə 999-99"));
}

// "Maddəyə keç": the box over the page that lists its articles and headings.
inline QString goToArticleTitle() {
    return QStringLiteral("Maddəyə keç");
}
/// The box's query, as a screen reader names it, and what it shows while empty.
inline QString goToArticleQueryName() {
    return QStringLiteral("Maddənin nömrəsi və ya sözlər");
}
inline QString goToArticlePlaceholder() {
    return QStringLiteral("Nömrə və ya söz yazın, məsələn 115");
}
/// The list, as a screen reader names it.
inline QString goToArticleListName() {
    return QStringLiteral("Maddələr və başlıqlar");
}
/// Under the list: how many of the page's entries the query keeps, or why there are none.
inline QString goToArticleCount(int shown, int total) {
    return shown == total ? QStringLiteral("%1 maddə və başlıq").arg(total)
                          : QStringLiteral("%1 / %2 maddə və başlıq").arg(shown).arg(total);
}
inline QString goToArticleReading() {
    return QStringLiteral("Səhifə oxunur…");
}
inline QString goToArticleNone() {
    return QStringLiteral("Bu səhifədə maddə və başlıq yoxdur.");
}
inline QString goToArticleNoMatch() {
    return QStringLiteral("Sorğuya uyğun maddə yoxdur.");
}

} // namespace ViewerTexts
