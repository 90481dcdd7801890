#pragma once

#include <QByteArray>

class ReportDocument;

/// The page as one self-contained HTML file: a sheet of the page's size in millimetres, its pictures
/// embedded as data URLs in their own format, its text fields as boxes at their places with their
/// fonts, alignment, wrapping and clipping. Every text is escaped, so nothing in a value becomes markup.
QByteArray ReportAsHtml(const ReportDocument &report);
