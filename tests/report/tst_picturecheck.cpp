// Telling a whole picture from one cut short or damaged, before it is decoded: every format the
// templates take, whole and cut at every length; the marks inside a JPEG that are not its end; and the
// formats that are not taken.
#include "report/PictureCheck.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtTest>

namespace {

const QString kCut = QStringLiteral("fayl yarımçıq kəsilib");
const QString kDamaged = QStringLiteral("faylın quruluşu pozulub");

QImage sample() {
    QImage image(48, 32, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 48, 32);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(0x24, 0x5E, 0xB0));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::black);
    painter.drawEllipse(QRect(8, 4, 30, 24));
    painter.end();
    return image;
}

QByteArray encoded(const char *format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(sample())) {
        qFatal("cannot write a %s sample", format);
    }
    return bytes;
}

// A JPEG with a comment and an application segment that hold 0xFF 0xD9, the end mark, as data.
QByteArray jpegWithEndMarksInside() {
    const QByteArray jpeg = encoded("jpeg");
    const QByteArray comment("\xFF\xFE\x00\x06\xFF\xD9\xFF\xD9", 8);
    const QByteArray app1("\xFF\xE1\x00\x08"
                          "Exif\xFF\xD9",
                          10);
    return jpeg.left(2) + comment + app1 + jpeg.mid(2);
}

// A 1 x 1 GIF with a graphic control extension.
QByteArray gif() {
    return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                      "!\xF9\x04\x01\x00\x00\x00\x00"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      43);
}

// A 4 x 2 BMP of 8 bits a pixel in RLE8: a run, an absolute stretch, the ends of the lines and of the
// bitmap.
QByteArray rleBmp() {
    QByteArray pixels("\x04\x01\x00\x00"                 // four pixels of colour 1, end of line
                      "\x00\x04\x01\x00\x01\x00\x00\x00" // absolute: 1 0 1 0, end of line
                      "\x00\x01",                        // end of bitmap
                      14);
    QByteArray palette;
    for (int i = 0; i < 2; ++i) {
        palette.append(QByteArray(3, char(i * 255))).append('\0');
    }
    const auto le32 = [](quint32 v) {
        QByteArray b;
        for (int i = 0; i < 4; ++i) {
            b.append(char((v >> (8 * i)) & 0xFF));
        }
        return b;
    };
    const quint32 offset = 14 + 40 + quint32(palette.size());
    QByteArray bmp("BM");
    bmp += le32(offset + quint32(pixels.size())) + le32(0) + le32(offset);
    bmp += le32(40) + le32(4) + le32(2) + QByteArray("\x01\x00\x08\x00", 4) + le32(1) + le32(quint32(pixels.size())) +
           le32(2835) + le32(2835) + le32(2) + le32(2);
    return bmp + palette + pixels;
}

} // namespace

class TestPictureCheck : public QObject {
    Q_OBJECT
private slots:
    void wholeAndCut_data();
    void wholeAndCut();
    void damaged_data();
    void damaged();
    void otherFormatsAreNotTaken();
};

void TestPictureCheck::wholeAndCut_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("JPEG") << encoded("jpeg") << QByteArray("jpeg");
    QTest::newRow("progressive JPEG, several scans") << encoded("jpeg", true) << QByteArray("jpeg");
    QTest::newRow("JPEG with end marks inside its segments") << jpegWithEndMarksInside() << QByteArray("jpeg");
    QTest::newRow("PNG") << encoded("png") << QByteArray("png");
    QTest::newRow("GIF") << gif() << QByteArray("gif");
    QTest::newRow("BMP, plain rows") << encoded("bmp") << QByteArray("bmp");
    QTest::newRow("BMP, RLE8") << rleBmp() << QByteArray("bmp");
}

void TestPictureCheck::wholeAndCut() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, format);
    // The fixture is a picture Qt reads, of the format the row says.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), format);
    QVERIFY(!reader.read().isNull());

    QCOMPARE(PictureDefect(bytes, format), QString());
    // Cut at any length, it is never taken for whole.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const QString defect = PictureDefect(QByteArrayView(bytes).first(length), format);
        QVERIFY2(defect == kCut || defect == kDamaged,
                 qPrintable(QStringLiteral("%1 of %2 bytes: \"%3\"").arg(length).arg(bytes.size()).arg(defect)));
    }
    // What follows the end does not matter.
    QCOMPARE(PictureDefect(bytes + QByteArray(16, '\0'), format), QString());
}

void TestPictureCheck::damaged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("format");
    const QByteArray jpeg = encoded("jpeg");
    QTest::newRow("JPEG: no start mark") << jpeg.mid(2) << QByteArray("jpeg");
    QTest::newRow("JPEG: text where a segment should start")
        << jpeg.left(2) + QByteArray("text") + jpeg.mid(2) << QByteArray("jpeg");
    QTest::newRow("JPEG: end mark before any scan") << QByteArray("\xFF\xD8\xFF\xD9", 4) << QByteArray("jpeg");
    QTest::newRow("JPEG: a segment length below two")
        << QByteArray("\xFF\xD8\xFF\xE0\x00\x01", 6) + jpeg.mid(2) << QByteArray("jpeg");
    const QByteArray png = encoded("png");
    QTest::newRow("PNG: no signature") << png.mid(8) << QByteArray("png");
    QTest::newRow("PNG: a second header") << png.left(8 + 25) + png.mid(8, 25) + png.mid(8 + 25) << QByteArray("png");
    QTest::newRow("GIF: an unknown block") << gif().left(13 + 6) + "?" << QByteArray("gif");
    QTest::newRow("BMP: a header of unknown size")
        << QByteArray("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x20\0\0\0", 18) + QByteArray(40, '\0') << QByteArray("bmp");
    QByteArray wide = encoded("bmp");
    wide[18] = '\xFF'; // width 0x7FFFFF..: far more rows than the file holds
    wide[19] = '\xFF';
    wide[20] = '\xFF';
    wide[21] = '\x7F';
    QTest::newRow("BMP: rows larger than the file") << wide << QByteArray("bmp");
}

void TestPictureCheck::damaged() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, format);
    const QString defect = PictureDefect(bytes, format);
    QVERIFY2(defect == kDamaged || defect == kCut, qPrintable(defect));
}

void TestPictureCheck::otherFormatsAreNotTaken() {
    for (const char *format : {"tiff", "webp", "ppm", "ico", ""}) {
        QVERIFY2(PictureDefect(QByteArray("II*\0", 4), format).contains(QStringLiteral("qəbul edilmir")), format);
    }
}

QTEST_MAIN(TestPictureCheck)
#include "tst_picturecheck.moc"
