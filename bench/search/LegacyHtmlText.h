#pragma once

#include <QByteArrayView>
#include <QString>

/// The index tool's page-to-text step before it read pages by the HTML standard; the baseline that
/// bench_htmltext measures the reader against.
QString LegacyHtmlToText(QByteArrayView html);
