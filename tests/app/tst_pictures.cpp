// The pictures painted at build time: each at its own size and at twice it for sharper screens, the
// developer logo whole in its box, the main window's tiles clear of the tool icons.
#include "shell/DesignPicture.h"

#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

class PicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twiceAsLarge_data();
    void twiceAsLarge();
    void plainPictureAtOneToOne();
    void logoStandsWhole_data();
    void logoStandsWhole();
    void tilesClearOfIcons();
};

void PicturesTest::twiceAsLarge_data() {
    QTest::addColumn<QString>("picture");
    int count = 0;
    for (const QString &set : {u":/shell"_s, u":/app"_s, u":/catalogue"_s, u":/calc"_s, u":/viewer"_s}) {
        QDirIterator it(set, {u"*.png"_s, u"*.jpg"_s});
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(u"@2x"_s)) {
                QTest::newRow(qPrintable(path)) << path;
                ++count;
            }
        }
    }
    // Every picture of the windows: four tool icons, five of the program, three screens and the maker's
    // logo, four of the calculator, four icons of the viewer.
    QCOMPARE(count, 21);
}

void PicturesTest::twiceAsLarge() {
    QFETCH(QString, picture);
    const QImage plain(picture);
    const qsizetype dot = picture.lastIndexOf(u'.');
    const QString twice = picture.left(dot) + u"@2x"_s + picture.mid(dot);
    const QImage sharp(twice);
    QVERIFY2(!plain.isNull() && !sharp.isNull(), qPrintable(twice));
    QCOMPARE(sharp.size(), plain.size() * 2);
    // Read as the "@2x" picture it is, it draws at the plain one's size.
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(plain.size()));
    // The same picture: halved, it is near the plain one everywhere (JPEG and edges aside).
    const QImage halved = sharp.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage base = plain.convertToFormat(QImage::Format_ARGB32);
    qint64 difference = 0;
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x) {
            const QColor a = base.pixelColor(x, y), b = halved.pixelColor(x, y);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    }
    QVERIFY2(difference / (base.width() * base.height()) < 12, qPrintable(QString::number(difference)));
}

void PicturesTest::plainPictureAtOneToOne() {
    // On a screen of one device pixel to a pixel the plain picture is the one shown.
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
    QCOMPARE(DesignPicture(u":/app/main.jpg"_s).size(), QSize(1024, 718));
    QCOMPARE(DesignPicture(u":/app/main.jpg"_s).devicePixelRatio(), 1.0);
}

void PicturesTest::logoStandsWhole_data() {
    QTest::addColumn<QString>("picture");
    QTest::newRow("1x") << u":/catalogue/developer_logo.png"_s;
    QTest::newRow("2x") << u":/catalogue/developer_logo@2x.png"_s;
}

void PicturesTest::logoStandsWhole() {
    // The word mark ends before the box does: the last columns are clear.
    QFETCH(QString, picture);
    const QImage logo = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    const int margin = int(2 * logo.devicePixelRatio());
    for (int x = logo.width() - margin; x < logo.width(); ++x) {
        for (int y = 0; y < logo.height(); ++y) {
            QVERIFY2(qAlpha(logo.pixel(x, y)) < 40, qPrintable(u"ink at %1,%2"_s.arg(x).arg(y)));
        }
    }
    // And it is there: ink in the right third, where "vel" stands.
    int ink = 0;
    for (int x = logo.width() * 2 / 3; x < logo.width() - margin; ++x) {
        for (int y = 0; y < logo.height(); ++y) {
            ink += qAlpha(logo.pixel(x, y)) > 128;
        }
    }
    QVERIFY(ink > 20);
}

void PicturesTest::tilesClearOfIcons() {
    // Round the three icons of the main window (286..433, 116..161) the background shows, no green tile.
    const QImage main(u":/app/main.jpg"_s);
    for (int x = 280; x <= 440; ++x) {
        for (int y = 110; y <= 166; ++y) {
            const QColor c = main.pixelColor(x, y);
            QVERIFY2(c.green() - c.red() < 40, qPrintable(u"green under the icons at %1,%2"_s.arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
