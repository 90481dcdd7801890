#pragma once

#include <QRectF>
#include <QString>

/// One named object on the report's page: a text field (memo) or a picture. Its frame is in
/// millimetres from the top left corner of the page's area inside its margins (with no margins, the
/// corner of the sheet).
class ReportObject {
public:
    enum class Kind { Memo, Picture };

    virtual ~ReportObject() = default;
    ReportObject(const ReportObject &) = delete;
    ReportObject &operator=(const ReportObject &) = delete;

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QRectF &frame() const { return m_frame; }
    void setFrame(const QRectF &frameMm) { m_frame = frameMm; }

    /// True when `name` equals this object's name with ASCII letters compared without case; other
    /// letters must match exactly.
    ///   object "Memo1": hasName(u"memo1") #=> true, hasName(u"memo1 ") #=> false
    bool hasName(QStringView name) const;

protected:
    explicit ReportObject(Kind kind) : m_kind(kind) {}

private:
    Kind m_kind;
    QString m_name;
    QRectF m_frame;
};
