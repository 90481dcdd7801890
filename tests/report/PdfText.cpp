/*
 * Reads PDFs back by running external command-line tools and parsing what they print. RunTool
 * starts a tool and returns its output, PdfWords turns the first page's output into words with
 * boxes, and FindPdfWord searches that list. A failed tool gives a null string, which becomes an
 * empty list and then an empty word, so failure looks the same as missing text.
 */
#include "tests/report/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// A PDF point is 1/72 inch: 595 points come to about 209.9 mm.
constexpr qreal kMmPerPoint = 25.4 / 72;

QString unescape(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // The ampersand goes last, so that "&amp;lt;" ends as the text "&lt;" and not as "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

QString RunTool(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    // The wait, 30 seconds at most, also returns false when the program could not start.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<PdfWord> PdfWords(const QString &pdfPath) {
    const QString html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), pdfPath, QStringLiteral("-")});
    // The text group stops at "<", which works because a literal one arrives escaped.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF topLeft(m.captured(1).toDouble() * kMmPerPoint, m.captured(2).toDouble() * kMmPerPoint);
        const QPointF bottomRight(m.captured(3).toDouble() * kMmPerPoint, m.captured(4).toDouble() * kMmPerPoint);
        words.append({unescape(m.captured(5)), QRectF(topLeft, bottomRight)});
    }
    return words;
}

PdfWord FindPdfWord(const QList<PdfWord> &words, const QString &text) {
    for (const PdfWord &word : words) {
        if (word.text == text) {
            return word;
        }
    }
    return {};
}

QString PdfPlainText(const QString &pdfPath) {
    return RunTool(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
}

QString PdfInfo(const QString &pdfPath) {
    return RunTool(QStringLiteral("pdfinfo"), {pdfPath});
}
