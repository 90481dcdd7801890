/*
 * Runs a command under perf record, has perf report turn the samples into text, and picks the rows
 * of that text that carry a share. The two steps run one after the other and meet only in a data
 * file in a temporary folder. A step that fails gives an empty list, which the printing function
 * turns into a single line of explanation.
 */
#include "bench/search/Profile.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

QStringList ProfileOf(const QStringList &command, int top, int hertz) {
    const QString perf = QStandardPaths::findExecutable(QStringLiteral("perf"));
    // Removed with the samples on return, so the report has to be read before then.
    QTemporaryDir dir;
    if (perf.isEmpty() || !dir.isValid() || command.isEmpty()) {
        return {};
    }
    const QString data = dir.filePath(QStringLiteral("perf.data"));
    QProcess record;
    record.setStandardOutputFile(QProcess::nullDevice());
    record.setStandardErrorFile(QProcess::nullDevice());
    // The "--" ends perf's own options, so flags of the command such as --tree reach the command.
    record.start(perf, QStringList{QStringLiteral("record"), QStringLiteral("-F"), QString::number(hertz),
                                   QStringLiteral("-o"), data, QStringLiteral("--")} +
                           command);
    // Waits without a time limit; a non-zero exit code still goes on to the report.
    if (!record.waitForFinished(-1) || record.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    QProcess report;
    report.start(perf, {QStringLiteral("report"), QStringLiteral("-i"), data, QStringLiteral("--no-children"),
                        QStringLiteral("--sort"), QStringLiteral("dso,symbol"), QStringLiteral("--stdio"),
                        QStringLiteral("-q")});
    if (!report.waitForFinished(-1) || report.exitCode() != 0) {
        return {};
    }
    // "    31.20%  libsqlite3.so.0.8.6  [.] sqlite3VdbeExec"
    static const QRegularExpression line(QStringLiteral(R"(^\s*([0-9.]+%)\s+(\S+)\s+\[.\]\s+(.*)$)"));
    QStringList lines;
    for (const QString &text : QString::fromLocal8Bit(report.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch m = line.match(text);
        // perf lists the largest shares first, so the first `top` matches are the ones to keep.
        if (m.hasMatch() && lines.size() < top) {
            // The share is padded to seven characters, "31.20%" becoming " 31.20%", and long
            // symbols are cut at 90.
            lines << QStringLiteral("%1  %2  %3").arg(m.captured(1), 7).arg(m.captured(2), m.captured(3).left(90));
        }
    }
    return lines;
}

void PrintProfile(const QStringList &lines, const char *indent) {
    if (lines.isEmpty()) {
        std::printf("%sno profile: perf is not installed or may not sample here (perf_event_paranoid)\n", indent);
    }
    for (const QString &l : lines) {
        std::printf("%s%s\n", indent, qPrintable(l));
    }
}
