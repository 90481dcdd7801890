#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

/// One text field of a fixture template; `attributes` are written into the element as they stand.
struct FixtureMemo {
    FixtureMemo(const QString &name, const QRectF &frame = QRectF(10, 10, 40, 6), const QString &text = QString(),
                const QString &attributes = QString())
        : name(name), frame(frame), text(text), attributes(attributes) {}
    FixtureMemo(const char *name) : FixtureMemo(QString::fromUtf8(name)) {}
    QString name;
    QRectF frame;
    QString text;
    QString attributes;
};

/// A template of the engine's format: an A4 landscape page without margins, an optional picture
/// filling the page, the fields in order.
QByteArray TemplateXml(const QList<FixtureMemo> &memos, const QString &pictureFile = QString());

/// The calculation form's fields memo1..memo<count>, one below the other, each wide and high enough for
/// two lines of the calculator's explanations, named with `prefix` ("memo" or "Memo"), each holding
/// "şablon <n>".
QList<FixtureMemo> FormFields(int count, const QString &prefix = QStringLiteral("memo"));

/// Writes bytes to dir/name; the path.
QString WriteFixture(const QString &dir, const QString &name, const QByteArray &bytes);

/// Paints a small JPEG (light grey with a dark frame) of the given size to dir/name; the path.
QString WritePicture(const QString &dir, const QString &name, QSize size = QSize(212, 156));

/// The built Report folder and its two templates.
QString InstalledReportDir();
QString InstalledTemplate(const QString &file);
