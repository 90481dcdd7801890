// The catalogue data that the screens, the sample tree and the search index all read.
#include "catalogue/core/Catalogue.h"
#include "shell/core/TreeLayout.h"
#include "tools/sampletree/SampleTree.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Checks that the catalogue is consistent in itself and agrees with what is derived from it: page
// addresses, paths in the document tree and generated sample pages. The size and tag tests cover
// whole sections, the known-title rows pin single entries, and the last test writes a tree to a
// temporary folder and reads each titled page back. A title is tied to its page by section and
// tag, so renumbering a tag also moves its file.
class CatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sectionSizes();
    void tagsNameDocuments();
    void knownTitles_data();
    void knownTitles();
    void sampleTree();
};

// The three sections add up to the total: 15 + 28 + 13 = 56. Adding a title means changing its
// section's count, the total and the page count in sampleTree.
void CatalogueTest::sectionSizes() {
    QCOMPARE(Catalogue::titles().size(), size_t(56));
    QCOMPARE(Catalogue::titles(Section::LabourCode).size(), size_t(15));
    QCOMPARE(Catalogue::titles(Section::CabinetDecisions).size(), size_t(28));
    QCOMPARE(Catalogue::titles(Section::OtherDocuments).size(), size_t(13));
    QCOMPARE(Catalogue::otherGroups().size(), size_t(4));
}

void CatalogueTest::tagsNameDocuments() {
    // Within a section every tag names one document, 1..N with none missing; the four groups of the
    // Other documents screen share one sequence, and controls are unique within a screen.
    for (const SectionFacts &section : Sections::all()) {
        // Sets drop duplicates, so a repeated tag or control shows up below as a set smaller than
        // the title count.
        QSet<int> tags;
        QSet<QByteArray> controls;
        for (const CatalogueTitle &t : Catalogue::titles(section.section)) {
            tags.insert(t.tag);
            // Wrapped in a QByteArray so that names are compared by their characters and not by
            // address.
            controls.insert(QByteArray(t.control));
            QVERIFY(!t.caption.isEmpty());
            // Works in both directions: titles of the Other documents section must have a group,
            // and titles elsewhere must have zero.
            QCOMPARE(t.group != 0, section.section == Section::OtherDocuments);
        }
        // With n distinct tags, a smallest of 1 and a largest of n, no number between can be
        // missing. For the 15 Labour Code titles that means exactly 1 to 15.
        const int n = int(Catalogue::titles(section.section).size());
        QCOMPARE(tags.size(), n);
        QCOMPARE(controls.size(), n);
        QCOMPARE(*std::min_element(tags.begin(), tags.end()), 1);
        QCOMPARE(*std::max_element(tags.begin(), tags.end()), n);
    }
}

// The rows include controls whose number differs from the tag, such as Label30 with tag 26 and
// Label3 with tag 8. The page name follows the tag, so deriving it from the control would open
// another document.
void CatalogueTest::knownTitles_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("url");
    QTest::newRow("Yekun normaları is 13")
        << 1 << "Label14" << 13 << 0 << QStringLiteral("Yekun normaları") << "file\\EM\\13.htm";
    QTest::newRow("Label30 is 26") << 2 << "Label30" << 26 << 0
                                   << QStringLiteral(
                                          "«İşçilərə həftə ərzində 36 saatdan çox olmayan, qısaldılmış iş "
                                          "vaxtı müəyyən edilən əmək şəraiti fiziki, kimyəvi, bioloji və "
                                          "habelə insanın sağlamlığı üçün zərərli olan digər ağır istehsalat "
                                          "amilləri mövcud olan əmək şəraitli istehsalatların, peşə və "
                                          "vəzifələrin Siyahısı»nın təsdiq edilməsi barədə Qərar № 175")
                                   << "file\\NK\\26.htm";
    // The caption has two spaces after its second word. The comparison is exact, so tidying the
    // spacing in the catalogue would fail here.
    QTest::newRow("double space kept") << 2 << "Label22" << 22 << 0
                                       << QStringLiteral(
                                              "Azərbaycan Respublikasının  Əmək və Əhalinin Sosial Müdafiəsi "
                                              "Nazirliyi nəzdində Dövlət Əmək Müfəttişliyinin Əsasnaməsinin "
                                              "təsdiq edilməsi haqqında Qərar № 20")
                                       << "file\\NK\\22.htm";
    QTest::newRow("group 3, 2013") << 3 << "Label7" << 5 << 3 << QStringLiteral("2013-cu ilin iş vaxtı norması")
                                   << "file\\DNDS\\5.htm";
    QTest::newRow("group 3, Label3 is 8")
        << 3 << "Label3" << 8 << 3
        << QStringLiteral("Gecə vaxtı yerinə yetirilən işə və çoxnövbəli iş rejiminə görə əmək haqqının ödənilməsi "
                          "barədə izahatın təsdiq edilməsi barədə Qərar № 9-1")
        << "file\\DNDS\\8.htm";
    QTest::newRow("group 4") << 3 << "Label13" << 13 << 4
                             << QStringLiteral("Azərbaycan Respublikası Əmək Məcəlləsinin 144-cü maddəsinin ikinci "
                                               "hissəsinin şərh edilməsinə dair  Azərbaycan Respublikası Konstitusiya "
                                               "Məhkəməsinin qərarı")
                             << "file\\DNDS\\13.htm";
}

// Looks the title up by control name within one section, since control names are unique only per
// screen, then compares its other facts and both forms of its page location.
void CatalogueTest::knownTitles() {
    QFETCH(int, section);
    QFETCH(QString, control);
    QFETCH(int, tag);
    QFETCH(int, group);
    QFETCH(QString, caption);
    QFETCH(QString, url);
    const auto titles = Catalogue::titles(Section(section));
    const auto it = std::find_if(titles.begin(), titles.end(),
                                 [&](const CatalogueTitle &t) { return QLatin1String(t.control) == control; });
    // Must come before the iterator is used: an unknown control leaves it at the end, where it
    // cannot be dereferenced.
    QVERIFY(it != titles.end());
    QCOMPARE(it->tag, tag);
    QCOMPARE(it->group, group);
    QCOMPARE(it->caption.toString(), caption);
    QCOMPARE(Catalogue::pageUrl(*it), url);
    // The file in the tree is the address less "file\", with the file system's separator.
    QCOMPARE(TreeLayout::pageInTree(Section(section), tag), url.mid(5).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// The temporary folder and its contents are removed when dir goes out of scope, also when a check
// fails and returns early.
void CatalogueTest::sampleTree() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 56 titled pages plus cerimeler.htm, which has no catalogue title and is checked separately
    // after the loop.
    QCOMPARE(WriteSampleTree(dir.path()), 57);
    for (const CatalogueTitle &t : Catalogue::titles()) {
        // Dropping the five characters of "file\" and turning the separators gives the path below
        // the tree root: "file\EM\13.htm" becomes "EM/13.htm".
        QString relative = Catalogue::pageUrl(t).mid(5);
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QFile page(QDir(dir.path()).filePath(relative));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(relative));
        // Decoded as UTF-8 to match the charset the page declares; another encoding would garble
        // the Azerbaijani letters and the caption search would fail.
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(relative));
        // The caption is escaped before the search because characters such as quotes and
        // ampersands are written as entities in the page.
        QVERIFY2(html.contains(t.caption.toString().toHtmlEscaped()), qPrintable(relative));
        QVERIFY(html.contains(QStringLiteral("nümunədir")));
    }
    QVERIFY(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("cerimeler.htm"))));
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
