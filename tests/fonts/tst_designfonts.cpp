// The one rule that picks a font: a family counts only when the font database serves it as itself, the
// first installed family of a design's list wins, and the stand-ins the packages bring are there, in the
// faces the program draws with, with every letter of the Azerbaijani texts.
#include "shell/fonts/DesignFonts.h"

#include <QFontInfo>
#include <QRawFont>
#include <QtTest>

namespace {

// A name no machine has.
const QString NoSuchFamily = QStringLiteral("Karvenik No Such Family");

// The face names the packages of the stand-ins ship for a weight and a slant.
QStringList packagedFaces(const QString &family, bool bold, bool italic) {
    if (family == Fonts::DejaVuSans) {
        return italic ? QStringList() : QStringList{bold ? QStringLiteral("Bold") : QStringLiteral("Book")};
    }
    if (italic) {
        return {bold ? QStringLiteral("Bold Italic") : QStringLiteral("Italic")};
    }
    return {bold ? QStringLiteral("Bold") : QStringLiteral("Regular")};
}

} // namespace

class TestDesignFonts : public QObject {
    Q_OBJECT
private slots:
    void standInsAreInstalled();
    void installedMeansServedAsItself_data();
    void installedMeansServedAsItself();
    void firstInstalledFamilyWins_data();
    void firstInstalledFamilyWins();
    void designFontsDrawWithAPackagedFace_data();
    void designFontsDrawWithAPackagedFace();
    void standInsDrawEveryAzerbaijaniLetter_data();
    void standInsDrawEveryAzerbaijaniLetter();
};

void TestDesignFonts::standInsAreInstalled() {
    // The set-up's package list brings them; without one, fontconfig would draw with whatever it finds.
    QVERIFY2(Fonts::missingStandIns().isEmpty(), qPrintable(Fonts::missingStandIns().join(QStringLiteral(", "))));
}

void TestDesignFonts::installedMeansServedAsItself_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("installed");
    QTest::newRow("DejaVu Sans") << Fonts::DejaVuSans << true;
    QTest::newRow("Liberation Sans") << Fonts::LiberationSans << true;
    QTest::newRow("Liberation Serif") << Fonts::LiberationSerif << true;
    QTest::newRow("letter case aside") << QStringLiteral("liberation SANS") << true;
    // Qt lists these generic names, and fontconfig resolves each to another family.
    QTest::newRow("Sans Serif") << QStringLiteral("Sans Serif") << false;
    QTest::newRow("Serif") << QStringLiteral("Serif") << false;
    QTest::newRow("Monospace") << QStringLiteral("Monospace") << false;
    QTest::newRow("unknown") << NoSuchFamily << false;
    QTest::newRow("empty") << QString() << false;
}

void TestDesignFonts::installedMeansServedAsItself() {
    QFETCH(QString, family);
    QFETCH(bool, installed);
    QCOMPARE(Fonts::isInstalled(family), installed);
    QCOMPARE(Fonts::isInstalled(family), installed); // the remembered answer is the same
}

void TestDesignFonts::firstInstalledFamilyWins_data() {
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("the first when it is installed")
        << QStringList{Fonts::LiberationSerif, Fonts::DejaVuSans} << Fonts::LiberationSerif;
    QTest::newRow("past a missing one") << QStringList{NoSuchFamily, Fonts::LiberationSans} << Fonts::LiberationSans;
    QTest::newRow("past a generic name") << QStringList{QStringLiteral("Sans Serif"), Fonts::LiberationSerif}
                                         << Fonts::LiberationSerif;
    QTest::newRow("none installed") << QStringList{NoSuchFamily} << Fonts::DejaVuSans;
    QTest::newRow("no families") << QStringList() << Fonts::DejaVuSans;
}

void TestDesignFonts::firstInstalledFamilyWins() {
    QFETCH(QStringList, families);
    QFETCH(QString, chosen);
    QCOMPARE(Fonts::family(families), chosen);
}

void TestDesignFonts::designFontsDrawWithAPackagedFace_data() {
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<bool>("bold");
    const std::pair<const char *, QStringList> designs[] = {{"Tahoma", Fonts::Tahoma},
                                                            {"Tahoma narrow", Fonts::TahomaNarrow},
                                                            {"Arial", Fonts::Arial},
                                                            {"Times New Roman", Fonts::TimesNewRoman}};
    for (const auto &[name, families] : designs) {
        QTest::addRow("%s", name) << families << false;
        QTest::addRow("%s bold", name) << families << true;
    }
}

void TestDesignFonts::designFontsDrawWithAPackagedFace() {
    QFETCH(QStringList, families);
    QFETCH(bool, bold);
    const QFont font = Fonts::design(families, 13, bold);
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), Fonts::family(families));
    QCOMPARE(drawn.pixelSize(), 13);
    QCOMPARE(drawn.bold(), bold);
    if (drawn.family() != families.last()) {
        QSKIP("the family the windows name is installed here");
    }
    // A condensed or light face that only some machines have must not be the one drawn.
    QVERIFY2(packagedFaces(drawn.family(), bold, false).contains(drawn.styleName()), qPrintable(drawn.styleName()));
}

void TestDesignFonts::standInsDrawEveryAzerbaijaniLetter_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    for (const QString &family : {Fonts::DejaVuSans, Fonts::LiberationSans, Fonts::LiberationSerif}) {
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                if (!packagedFaces(family, bold, italic).isEmpty()) {
                    QTest::addRow("%s %s", qPrintable(family), qPrintable(packagedFaces(family, bold, italic).front()))
                        << family << bold << italic;
                }
            }
        }
    }
}

void TestDesignFonts::standInsDrawEveryAzerbaijaniLetter() {
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFont font;
    font.setFamilies({family});
    font.setPixelSize(20);
    font.setBold(bold);
    font.setItalic(italic);
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), family);
    QVERIFY2(packagedFaces(family, bold, italic).contains(raw.styleName()), qPrintable(raw.styleName()));
    // The alphabet, and the signs the catalogue, the calculator and the pictures write.
    const QString letters = QStringLiteral("AaBbCcÇçDdEeƏəFfGgĞğHhXxIıİiJjKkQqLlMmNnOoÖöPpRrSsŞşTtUuÜüVvYyZz"
                                           "0123456789.,:;!?()%№«»“”–—•-/x");
    for (const QChar letter : letters) {
        QVERIFY2(raw.supportsCharacter(letter), qPrintable(QStringLiteral("%1 lacks %2").arg(family, letter)));
    }
}

QTEST_MAIN(TestDesignFonts)
#include "tst_designfonts.moc"
