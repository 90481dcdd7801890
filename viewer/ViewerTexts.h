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
/// The count, as a screen reader names it: "Tapıntı 2 / 5", "Tapıntı yoxdur".
inline QString findCountName(int current, int total) {
    return total > 0 ? QStringLiteral("Tapıntı %1 / %2").arg(current + 1).arg(total) : QStringLiteral("Tapıntı yoxdur");
}
/// What a screen reader says of a search's hit as it opens: the phrase, how often it was found and the
/// words around the first match.
inline QString hitDescription(const QString &phrase, int total, const QString &around) {
    return QStringLiteral("“%1” %2 yerdə tapıldı. Birincisi: %3").arg(phrase).arg(total).arg(around);
}
/// "N / M": the current match and the number of matches; "0 / 0" when there is none.
inline QString findCount(int current, int total) {
    return QStringLiteral("%1 / %2").arg(total > 0 ? current + 1 : 0).arg(total);
}

} // namespace ViewerTexts
