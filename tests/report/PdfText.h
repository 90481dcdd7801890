#pragma once

#include <QList>
#include <QRectF>
#include <QString>

/// A word of a PDF page as poppler reads it back, with its box in millimetres from the page's corner.
struct PdfWord {
    QString text;
    QRectF boxMm;
};

/// The words of the PDF's first page (pdftotext -bbox).
QList<PdfWord> PdfWords(const QString &pdfPath);

/// The first word whose text equals `text`, or an empty word with a null box.
PdfWord FindPdfWord(const QList<PdfWord> &words, const QString &text);

/// The PDF's text in reading order (pdftotext).
QString PdfPlainText(const QString &pdfPath);

/// What pdfinfo says, as "Key: value" lines.
QString PdfInfo(const QString &pdfPath);

/// Runs a tool; its standard output, or a null string when it could not run or failed.
QString RunTool(const QString &program, const QStringList &arguments);
