/*
 * Makes the input files of report tests. FormFields builds a list of fields, TemplateXml turns
 * such a list into the bytes of a template, and WriteFixture and WritePicture put files on disk. A
 * failed write ends the program through qFatal, so a returned path needs no check. TemplateXml
 * only names its picture; the image has to be written separately.
 */
#include "tests/report/TemplateFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

QString number(qreal value) {
    return QString::number(value, 'f', 2);
}

} // namespace

QByteArray TemplateXml(const QList<FixtureMemo> &memos, const QString &pictureFile) {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<karvenik-report version=\"1\">\n"
                                 "<page paper=\"9\" orientation=\"landscape\" width=\"297\" height=\"210\">\n");
    if (!pictureFile.isEmpty()) {
        xml += QStringLiteral("<picture name=\"Picture1\" file=\"%1\" left=\"0\" top=\"0\" width=\"297\" "
                              "height=\"210\"/>\n")
                   .arg(pictureFile);
    }
    for (const FixtureMemo &memo : memos) {
        // One arg() call fills all the places in a single pass, so a "%1" inside a field's text
        // stays as it is. Only the text is escaped; name and attributes must already be valid XML.
        xml += QStringLiteral("<memo name=\"%1\" left=\"%2\" top=\"%3\" width=\"%4\" height=\"%5\" %6>%7</memo>\n")
                   .arg(memo.name, number(memo.frame.left()), number(memo.frame.top()), number(memo.frame.width()),
                        number(memo.frame.height()), memo.attributes, memo.text.toHtmlEscaped());
    }
    xml += QStringLiteral("</page>\n</karvenik-report>\n");
    return xml.toUtf8();
}

QList<FixtureMemo> FormFields(int count, const QString &prefix) {
    QList<FixtureMemo> memos;
    for (int i = 1; i <= count; ++i) {
        // Field 3 runs from 30 to 39 mm, leaving 1 mm before field 4. Field 20 ends at 209, the
        // last to fit the 210 mm page.
        memos.append({prefix + QString::number(i), QRectF(10, 10.0 * i, 270, 9), QStringLiteral("şablon %1").arg(i),
                      QStringLiteral("wrap=\"true\"")});
    }
    return memos;
}

QString WriteFixture(const QString &dir, const QString &name, const QByteArray &bytes) {
    const QString path = QDir(dir).filePath(name);
    // The name may hold subfolders, which are created here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write the fixture %s", qPrintable(path));
    }
    return path;
}

QString WritePicture(const QString &dir, const QString &name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x60), 4));
    // The pen is 4 wide and reaches 2 to either side of its line, so the inset keeps the whole
    // frame inside the image.
    painter.drawRect(image.rect().adjusted(2, 2, -3, -3));
    painter.end();
    const QString path = QDir(dir).filePath(name);
    // Unlike WriteFixture, no folder is created, so dir must exist.
    if (!image.save(path, "JPEG", 95)) {
        qFatal("cannot write the picture %s", qPrintable(path));
    }
    return path;
}

QString InstalledReportDir() {
    return QStringLiteral(KARVENIK_REPORT_DIR);
}

QString InstalledTemplate(const QString &file) {
    return QDir(InstalledReportDir()).filePath(file);
}
