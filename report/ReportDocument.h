#pragma once

#include "report/ReportLoadResult.h"
#include "report/ReportMemo.h"
#include "report/ReportPage.h"
#include "report/ReportPicture.h"

#include <QByteArrayView>
#include <memory>
#include <vector>

/// The report: one page and its objects in drawing order, loaded from a template and then filled.
///
///   ReportDocument report;
///   report.LoadFromFile(dir + "Report/calc1.fr3");     // Loaded, or Missing (report empty)
///   if (ReportMemo *memo = report.findMemo(u"memo1")) // also finds a field named "Memo1"
///       memo->setText(QStringLiteral("1234,25"));
class ReportDocument {
public:
    ReportDocument() = default;
    ReportDocument(const ReportDocument &) = delete;
    ReportDocument &operator=(const ReportDocument &) = delete;

    /// Empties the report, then fills it from the template file when it exists. A missing file
    /// leaves the report empty with status Missing; a file that cannot be used leaves it empty with
    /// status Invalid and the reason.
    ReportLoadResult LoadFromFile(const QString &path);

    /// The same from the template's bytes; pictures are read relative to `baseDir`. This is the
    /// entry for reading templates that do not come from a file (and for fuzzing the reader).
    ///   LoadFromBytes("<karvenik-report version=\"1\"><page .../></karvenik-report>", dir) #=> Loaded
    ReportLoadResult LoadFromBytes(QByteArrayView bytes, const QString &baseDir);

    /// The first object whose name equals `name` without regard to ASCII letter case, or null.
    ReportObject *FindObject(QStringView name) const;
    /// FindObject, when what it finds is a text field.
    ReportMemo *findMemo(QStringView name) const;

    void clear();
    bool isEmpty() const { return m_objects.empty(); }

    const ReportPage &page() const { return m_page; }
    ReportPage &page() { return m_page; }
    const std::vector<std::unique_ptr<ReportObject>> &objects() const { return m_objects; }
    void add(std::unique_ptr<ReportObject> object);

    std::vector<const ReportMemo *> memos() const;
    std::vector<const ReportPicture *> pictures() const;

    /// The file the report was last loaded from (empty after clear() or a load from bytes).
    const QString &sourceFile() const { return m_sourceFile; }

private:
    ReportPage m_page;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
    QString m_sourceFile;
};
