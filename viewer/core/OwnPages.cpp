/*
 * Makes the pages the program shows in place of a document it cannot display. The kind picks the
 * heading and the explanation, and html() sets both into one fixed page, adding the address when
 * there is one. Texts are escaped before they enter the markup.
 */
#include "viewer/core/OwnPages.h"

#include "catalogue/core/DocumentTree.h"
#include "shell/core/TextCut.h"

namespace {

// Long addresses are cut in the middle, half of this at each end: a page may link to an address of any
// length.
constexpr int ShownAddressLength = 400;

// Rounds up, so a file slightly over a limit of whole megabytes does not show the same number as
// the limit: 1048576 bytes give 1, 1048577 give 2.
QString megabytes(qint64 bytes) {
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

// The byte count matters for TooLarge alone; the other kinds ignore it.
QString explanation(OwnPages::Kind kind, qint64 bytes) {
    switch (kind) {
    case OwnPages::Kind::Outside:
        return QStringLiteral("Bu keçid proqramın sənəd kolleksiyasından kənardakı fayla aparır. Proqram yalnız "
                              "öz kolleksiyasındakı sənədləri göstərir.");
    case OwnPages::Kind::Missing:
        return QStringLiteral("Sənəd faylı yoxdur və ya oxuna bilmir.");
    case OwnPages::Kind::TooLarge:
        return QStringLiteral("Sənəd faylı (%1 MB) göstərilə bilən ən böyük həcmdən (%2 MB) böyükdür.")
            .arg(megabytes(bytes), megabytes(DocumentTree::MaxPageBytes));
    case OwnPages::Kind::Stopped:
        return QStringLiteral("Səhifəni göstərən proses dayandı (çox vaxt yaddaş çatmayanda belə olur). "
                              "Sənədi yenidən göstərmək üçün F5 düyməsini basın.");
    case OwnPages::Kind::Cancelled:
        return QStringLiteral("Səhifə uzun müddət açılmadığı üçün onun açılması dayandırıldı: səhifə çox böyük "
                              "və ya zədəli ola bilər. Yenidən cəhd etmək üçün F5 düyməsini basın.");
    }
    // The switch has no default, which lets a compiler warn about a kind without a text; a value
    // outside the enum ends here with an empty one.
    return {};
}

} // namespace

QString OwnPages::heading(Kind kind) {
    switch (kind) {
    case Kind::Outside:
        return QStringLiteral("Sənəd kolleksiyadan kənardadır");
    case Kind::Missing:
        return QStringLiteral("Sənəd tapılmadı");
    case Kind::TooLarge:
        return QStringLiteral("Sənəd çox böyükdür");
    case Kind::Stopped:
        return QStringLiteral("Səhifə göstərilə bilmədi");
    case Kind::Cancelled:
        return QStringLiteral("Səhifənin açılması dayandırıldı");
    }
    return {};
}

QByteArray OwnPages::html(Kind kind, const QString &address, qint64 bytes) {
    const QString title = heading(kind).toHtmlEscaped();
    // The heading fills %1 twice, as the page's title and as its visible h1.
    QString page = QStringLiteral("<!DOCTYPE html><html lang=\"az\"><head><meta charset=\"utf-8\"><title>%1</title>"
                                  "<style>body{font-family:Tahoma,'DejaVu Sans',sans-serif;margin:48px 56px;"
                                  "color:#27366F;background:#FFFFFF}h1{font-size:20px;margin:0 0 16px}"
                                  "p{font-size:14px;color:#202020;max-width:640px;line-height:1.5}"
                                  "code{word-break:break-all;color:#505050}</style></head><body>"
                                  "<h1>%1</h1><p>%2</p>")
                       .arg(title, explanation(kind, bytes).toHtmlEscaped());
    if (!address.isEmpty()) {
        // The cut comes before the escaping, so it cannot split an entity such as "&amp;", and the
        // limit counts the address's own characters. A longer address keeps 200 at each end.
        page += QStringLiteral("<p>Ünvan: <code>%1</code></p>")
                    .arg(CutText(address, ShownAddressLength,
                                 {.head = ShownAddressLength / 2, .tail = ShownAddressLength / 2, .mark = u" … "})
                             .toHtmlEscaped());
    }
    page += QStringLiteral("</body></html>");
    // The bytes must be UTF-8, as the page's meta element declares.
    return page.toUtf8();
}
