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
/// "N / M": the current match and the number of matches; "0 / 0" when there is none.
inline QString findCount(int current, int total) {
    return QStringLiteral("%1 / %2").arg(total > 0 ? current + 1 : 0).arg(total);
}

} // namespace ViewerTexts
