#include "calc/printout/CalculationForm.h"

#include "calc/printout/ReportPreview.h"
#include "report/MemoLayout.h"
#include "report/ReportDocument.h"
#include "shell/Dialogs.h"
#include "shell/ModalOpen.h"
#include "shell/core/TextCut.h"

#include <QDir>

namespace {

// The two forms: which file, and how many of the fields memo1, memo2, ... it must have.
struct FormTemplate {
    const char *file;
    int fields;
};
constexpr FormTemplate kPlainForm{"calc1.fr3", 6};
constexpr FormTemplate kPrivilegedForm{"calc2.fr3", 7};

// How much of a text that does not fit its field the message quotes.
constexpr int kShownTextChars = 200;

const FormTemplate &formFor(bool privileged) {
    return privileged ? kPrivilegedForm : kPlainForm;
}

QString fieldName(int index) {
    return QStringLiteral("memo%1").arg(index + 1);
}

} // namespace

QString CalculationFormPath(const QString &reportDir, bool privileged) {
    // The folder is used as the rule gives it: no separator is added or taken away.
    return reportDir + QDir::toNativeSeparators(QStringLiteral("Report/") + QLatin1String(formFor(privileged).file));
}

QStringList CalculationFormFields(bool privileged) {
    QStringList names;
    for (int i = 0; i < formFor(privileged).fields; ++i) {
        names.append(fieldName(i));
    }
    return names;
}

QString PrepareCalculationForm(ReportDocument &report, const QString &reportDir, const PrintoutValues &values) {
    const QString path = CalculationFormPath(reportDir, values.privileged);
    const ReportLoadResult loaded = report.LoadFromFile(path);
    switch (loaded.status) {
    case ReportLoadResult::Status::Missing:
        return QStringLiteral("Çap şablonu tapılmadı:\n%1").arg(path);
    case ReportLoadResult::Status::Invalid:
        return QStringLiteral("Çap şablonundan istifadə etmək mümkün deyil:\n%1\n\n%2").arg(path, loaded.error);
    case ReportLoadResult::Status::Loaded:
        break;
    }
    const QStringList fields = CalculationFormFields(values.privileged);
    for (const QString &field : fields) {
        if (!report.findMemo(field)) {
            report.clear();
            return QStringLiteral("Çap şablonunda \"%1\" sahəsi yoxdur:\n%2").arg(field, path);
        }
    }
    for (int i = 0; i < int(values.memos.size()); ++i) {
        report.findMemo(fields[i])->setText(values.memos[size_t(i)]);
    }
    if (values.privileged) {
        report.findMemo(fields[6])->setText(values.privilegeArticles);
    }
    // A field prints its text smaller where the template lets it; what does not fit even so is not
    // printed at all, rather than printed with digits or lines missing.
    const int filled = values.privileged ? int(fields.size()) : int(values.memos.size());
    for (int i = 0; i < filled; ++i) {
        const ReportMemo *memo = report.findMemo(fields[i]);
        if (!FitMemo(*memo).fits) {
            const QString caption = memo->caption().isEmpty() ? memo->name() : memo->caption();
            const QString text = CutText(memo->lines().join(QLatin1Char('\n')), kShownTextChars, u"…");
            report.clear();
            return QStringLiteral("Çap formasının \"%1\" xanasına bu mətn sığmır:\n%2\n\nÇap forması açılmadı.")
                .arg(caption, text);
        }
    }
    return QString();
}

void ShowCalculationPrintoutFrom(const QString &reportDir, QWidget *over, const PrintoutValues &values) {
    // A fresh report for every printout: nothing of an earlier one can show through.
    ReportDocument report;
    const QString problem = PrepareCalculationForm(report, reportDir, values);
    if (!problem.isEmpty()) {
        Dialogs::current().message(over, problem);
        return;
    }
    OpenModal<ReportPreview>(over, report);
}
