/*
 * Fills a report from a template and looks its objects up by name or kind. Loading from a file
 * checks and reads the file, then hands the bytes to the load from bytes, which lets the template
 * reader fill this same report. The report owns its objects, so the pointers given out by the
 * lookups and lists last only until the next clear or load.
 */
#include "report/ReportDocument.h"

#include "report/ReportLimits.h"
#include "report/ReportTemplateReader.h"

#include <QFile>
#include <QFileInfo>

ReportLoadResult ReportDocument::LoadFromFile(const QString &path) {
    // Cleared here as well as in LoadFromBytes, because the early returns below never reach that
    // call.
    clear();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        return {ReportLoadResult::Status::Missing, QString()};
    }
    if (info.size() > ReportLimits::MaxTemplateBytes) {
        return {ReportLoadResult::Status::Invalid, QStringLiteral("şablon faylı həddən artıq böyükdür")};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {ReportLoadResult::Status::Invalid, QStringLiteral("şablon faylı oxuna bilmir")};
    }
    // Read one byte past the limit so that a file that grew after the size check is still refused.
    const QByteArray bytes = file.read(ReportLimits::MaxTemplateBytes + 1);
    ReportLoadResult result = LoadFromBytes(bytes, info.absolutePath());
    if (result.loaded()) {
        // Set after the inner load, which empties the path along with everything else.
        m_sourceFile = path;
    }
    return result;
}

ReportLoadResult ReportDocument::LoadFromBytes(QByteArrayView bytes, const QString &baseDir) {
    clear();
    ReportLoadResult result = ReadReportTemplate(bytes, baseDir, *this);
    if (!result.loaded()) {
        // Nothing of a half-read template stays behind.
        clear();
    }
    return result;
}

ReportObject *ReportDocument::FindObject(QStringView name) const {
    for (const auto &object : m_objects) {
        if (object->hasName(name)) {
            return object.get();
        }
    }
    return nullptr;
}

ReportMemo *ReportDocument::findMemo(QStringView name) const {
    ReportObject *object = FindObject(name);
    // The kind is checked before the cast. Only the first object of that name counts: if it is a
    // picture the result is null, even when a later text field has the same name.
    return object && object->kind() == ReportObject::Kind::Memo ? static_cast<ReportMemo *>(object) : nullptr;
}

void ReportDocument::clear() {
    m_page = ReportPage();
    m_objects.clear();
    m_sourceFile.clear();
}

void ReportDocument::add(std::unique_ptr<ReportObject> object) {
    m_objects.push_back(std::move(object));
}

std::vector<const ReportMemo *> ReportDocument::memos() const {
    std::vector<const ReportMemo *> found;
    for (const auto &object : m_objects) {
        if (object->kind() == ReportObject::Kind::Memo) {
            found.push_back(static_cast<const ReportMemo *>(object.get()));
        }
    }
    return found;
}

std::vector<const ReportPicture *> ReportDocument::pictures() const {
    std::vector<const ReportPicture *> found;
    for (const auto &object : m_objects) {
        if (object->kind() == ReportObject::Kind::Picture) {
            found.push_back(static_cast<const ReportPicture *>(object.get()));
        }
    }
    return found;
}
