#pragma once

#include "report/ReportLoadResult.h"

#include <QByteArrayView>
#include <QString>

class ReportDocument;

/// Reads a template (the XML described in TemplateFormat.md) into an empty report. Pictures are
/// read from files relative to `baseDir`. On failure the result says why, in Azerbaijani, with the
/// line of the template where it went wrong; the report may then hold a part and must be cleared.
///   ReadReportTemplate("<karvenik-report version=\"1\"><page width=\"297\" height=\"210\"
///                       orientation=\"landscape\"/></karvenik-report>", dir, report) #=> Loaded
///   ReadReportTemplate("<karvenik-report version=\"1\"><page", dir, report)
///       #=> Invalid, "şablon yarımçıq qalıb (sətir 1)"
ReportLoadResult ReadReportTemplate(QByteArrayView bytes, const QString &baseDir, ReportDocument &into);
