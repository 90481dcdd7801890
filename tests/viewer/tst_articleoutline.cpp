// How a page's articles, chapters and headings are found, over the shapes legal pages write them in;
// which article a place of the page lies in; the query of "Maddəyə keç"; a quotation's source line.
#include "viewer/core/ArticleOutline.h"
#include "viewer/core/Citation.h"
#include "viewer/core/PageBlocks.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using Kind = OutlineEntry::Kind;

Q_DECLARE_METATYPE(QList<SegmentBreak>)

namespace {

constexpr int None = -1; // the block makes no entry

// An outline of one block for each line of `lines`; a line "=text" is a heading (h2).
ArticleOutline outlineOf(const QStringList &lines) {
    QList<PageBlock> blocks;
    for (int i = 0; i < lines.size(); ++i) {
        const bool heading = lines.at(i).startsWith(u'=');
        blocks.append({i * 10, heading ? 2 : 0, heading ? lines.at(i).mid(1) : lines.at(i)});
    }
    return ArticleOutline(blocks);
}

QStringList namesOf(const ArticleOutline &outline, const QList<int> &indexes) {
    QStringList names;
    for (int i : indexes) {
        names.append(outline.entries().at(i).name());
    }
    return names;
}

} // namespace

class ArticleOutlineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsABlock_data();
    void readsABlock();
    void pageShapes_data();
    void pageShapes();
    void readLengthCountsThePageText();
    void repeatedStartAddsNothing();
    void articleAt_data();
    void articleAt();
    void filter_data();
    void filter();
    void arbitraryText();
    void sourceLine_data();
    void sourceLine();
    void quotation();
};

void ArticleOutlineTest::readsABlock_data() {
    QTest::addColumn<QString>("text"); // the block's beginning, '\n' for a <br>
    QTest::addColumn<int>("headingLevel");
    QTest::addColumn<int>("kind"); // an OutlineEntry::Kind, or None
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");

    const int article = int(Kind::Article);
    const int chapter = int(Kind::Chapter);
    const int part = int(Kind::Part);
    const int heading = int(Kind::Heading);
    // Articles as the collection writes them.
    QTest::newRow("Maddə 1.") << u"Maddə 1."_s << 0 << article << u"1"_s << QString();
    QTest::newRow("with a title") << u"Maddə 1. Əmək qanunvericiliyinin vəzifələri"_s << 0 << article << u"1"_s
                                  << u"Əmək qanunvericiliyinin vəzifələri"_s;
    QTest::newRow("Maddə 1-1") << u"Maddə 1-1. Əlavə maddə"_s << 0 << article << u"1-1"_s << u"Əlavə maddə"_s;
    QTest::newRow("an en dash is a dash") << u"Maddə 11–1. Əlavə"_s << 0 << article << u"11-1"_s << u"Əlavə"_s;
    QTest::newRow("Maddə 102.2") << u"Maddə 102.2. Əmək haqqı"_s << 0 << article << u"102.2"_s << u"Əmək haqqı"_s;
    QTest::newRow("Maddə 102.2 alone in a heading") << u"Maddə 102.2"_s << 3 << article << u"102.2"_s << QString();
    QTest::newRow("upper case") << u"MADDƏ 115. ƏMƏK HAQQI"_s << 0 << article << u"115"_s << u"ƏMƏK HAQQI"_s;
    QTest::newRow("typed without ə") << u"Madde 7. İş vaxtı"_s << 0 << article << u"7"_s << u"İş vaxtı"_s;
    QTest::newRow("no space before the number") << u"Maddə115. İş vaxtı"_s << 0 << article << u"115"_s << u"İş vaxtı"_s;
    QTest::newRow("a colon") << u"Maddə 9: Məzuniyyət"_s << 0 << article << u"9"_s << u"Məzuniyyət"_s;
    QTest::newRow("no stop, a title in capitals")
        << u"Maddə 5 Əmək haqqı"_s << 0 << article << u"5"_s << u"Əmək haqqı"_s;
    QTest::newRow("a dash before the title") << u"Maddə 5 — Əmək haqqı"_s << 0 << article << u"5"_s << u"Əmək haqqı"_s;
    // A heading split by <br>: the title is on the next line.
    QTest::newRow("heading split by br") << u"Maddə 115\nİşçinin hüquqları"_s << 3 << article << u"115"_s
                                         << u"İşçinin hüquqları"_s;
    QTest::newRow("paragraph split by br")
        << u"MADDƏ 115.\nİşçinin hüquqları\nbirinci sətir"_s << 0 << article << u"115"_s << u"İşçinin hüquqları"_s;
    QTest::newRow("a heading goes on in small letters")
        << u"Maddə 40 əmək müqaviləsinin ləğvi"_s << 4 << article << u"40"_s << u"əmək müqaviləsinin ləğvi"_s;
    // Chapters and parts, with Roman numerals.
    QTest::newRow("Fəsil III") << u"Fəsil III"_s << 2 << chapter << u"III"_s << QString();
    QTest::newRow("Fəsil III, title after br")
        << u"Fəsil III\nƏmək müqaviləsi"_s << 2 << chapter << u"III"_s << u"Əmək müqaviləsi"_s;
    QTest::newRow("FƏSİL XIII.") << u"FƏSİL XIII. YEKUN NORMALARI"_s << 0 << chapter << u"XIII"_s
                                 << u"YEKUN NORMALARI"_s;
    QTest::newRow("FƏSIL with a dotless I") << u"FƏSIL IV"_s << 2 << chapter << u"IV"_s << QString();
    QTest::newRow("numeral first") << u"III FƏSİL\nƏMƏK MÜQAVİLƏSİ"_s << 2 << chapter << u"III"_s
                                   << u"ƏMƏK MÜQAVİLƏSİ"_s;
    QTest::newRow("a chapter in digits") << u"Fəsil 12. Sosial sığorta"_s << 0 << chapter << u"12"_s
                                         << u"Sosial sığorta"_s;
    QTest::newRow("digits first are an item, not a chapter")
        << u"3 fəsil üzrə qaydalar"_s << 0 << None << QString() << QString();
    QTest::newRow("Bölmə II") << u"Bölmə II. Xüsusi hissə"_s << 1 << part << u"II"_s << u"Xüsusi hissə"_s;
    QTest::newRow("not a Roman numeral") << u"Fəsil IIII"_s << 2 << heading << QString() << u"Fəsil IIII"_s;
    QTest::newRow("a Roman numeral in small letters is no number")
        << u"Fəsil iii. Əmək"_s << 0 << None << QString() << QString();
    // Mentions of an article are not articles.
    QTest::newRow("a mention inside a sentence")
        << u"İşçi bu Məcəllənin 115-ci maddəsi ilə müəyyən edilmiş hüquqlara malikdir."_s << 0 << None << QString()
        << QString();
    QTest::newRow("a block that starts with a mention")
        << u"Maddə 115-ci maddəsinə əsasən işçiyə ödənilir."_s << 0 << None << QString() << QString();
    QTest::newRow("a sentence that starts with Maddə")
        << u"Maddə 12 ilə müəyyən edilmiş qaydada ödənilir."_s << 0 << None << QString() << QString();
    QTest::newRow("a list of articles") << u"Maddə 115, 116 və 117 qüvvədən düşüb."_s << 0 << None << QString()
                                        << QString();
    QTest::newRow("Maddələr is not Maddə") << u"Maddələr 5 və 6"_s << 0 << None << QString() << QString();
    QTest::newRow("Maddəsi is not Maddə") << u"Maddəsi 5 olan"_s << 0 << None << QString() << QString();
    QTest::newRow("Maddə without a number") << u"Maddə. Ümumi"_s << 0 << None << QString() << QString();
    QTest::newRow("an article's item") << u"115.1. İşçi əmək məzuniyyəti hüququna malikdir."_s << 0 << None << QString()
                                       << QString();
    // Other headings of the page are in the outline as they are.
    QTest::newRow("a heading") << u"Ümumi müddəalar"_s << 3 << heading << QString() << u"Ümumi müddəalar"_s;
    QTest::newRow("a heading split by br")
        << u"ƏMƏK MƏCƏLLƏSİ\nÜmumi hissə"_s << 1 << heading << QString() << u"ƏMƏK MƏCƏLLƏSİ Ümumi hissə"_s;
    QTest::newRow("a heading that mentions an article")
        << u"Maddə 115-ci maddəyə şərh"_s << 2 << heading << QString() << u"Maddə 115-ci maddəyə şərh"_s;
    QTest::newRow("a plain paragraph") << u"Əmək müqaviləsi yazılı formada bağlanır."_s << 0 << None << QString()
                                       << QString();
}

void ArticleOutlineTest::readsABlock() {
    QFETCH(QString, text);
    QFETCH(int, headingLevel);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, title);
    const std::optional<OutlineEntry> entry = ArticleOutline::read({7, headingLevel, text});
    QCOMPARE(entry.has_value(), kind != None);
    if (!entry) {
        return;
    }
    QCOMPARE(int(entry->kind), kind);
    QCOMPARE(entry->number, number);
    QCOMPARE(entry->title, title);
    QCOMPARE(entry->segment, 7);
    QCOMPARE(entry->headingLevel, headingLevel);
    QVERIFY2(!entry->label.contains(u'\n'), qPrintable(entry->label));
    // The page's script sends only the blocks that begin with one of these, and every heading.
    QVERIFY(headingLevel > 0 || ArticleOutline::initials().contains(text.at(0)));
}

void ArticleOutlineTest::pageShapes_data() {
    // The text segments as the page's reader collects them, through the blocks to the outline.
    QTest::addColumn<QStringList>("segments");
    QTest::addColumn<QList<SegmentBreak>>("breaks");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QStringList>("labels"); // the outline's entries
    QTest::addColumn<QList<int>>("at");      // their segments

    using B = SegmentBreak;
    // <p><b>Maddə</b> <span>11</span>. İş vaxtı</p>
    QTest::newRow("a number in a span") << QStringList{u"Maddə"_s, u" "_s, u"11"_s, u". İş vaxtı"_s}
                                        << QList<B>{B::Block, B::None, B::None, B::None} << QList<int>{}
                                        << QStringList{u"Maddə 11. İş vaxtı"_s} << QList<int>{0};
    // <p><span>Maddə </span><span>115.</span></p> with the spaces in neither span
    QTest::newRow("spans without a space between") << QStringList{u"Maddə"_s, u"115."_s} << QList<B>{B::Block, B::None}
                                                   << QList<int>{} << QStringList{u"Maddə115."_s} << QList<int>{0};
    // <h3>\n  MADDƏ 115<br>\n İşçinin hüquqları\n</h3><p>115.1. ...</p>
    QTest::newRow("a heading split by br, with the source's white space")
        << QStringList{u"\n  MADDƏ 115"_s, u"\n İşçinin hüquqları\n"_s, u"115.1. İşçi hüquqlara malikdir."_s}
        << QList<B>{B::Block, B::Line, B::Block} << QList<int>{3, 3, 0} << QStringList{u"MADDƏ 115 İşçinin hüquqları"_s}
        << QList<int>{0};
    // <div>\n<h2>Fəsil III<br>Əmək müqaviləsi</h2>\n<p>...</p></div>: blank blocks and the place is the
    // segment that shows the text
    QTest::newRow("blank text between blocks")
        << QStringList{u"\n"_s, u"Fəsil III"_s, u"Əmək müqaviləsi"_s, u"\n"_s, u"Maddə 21. Müqavilə"_s}
        << QList<B>{B::Block, B::Block, B::Line, B::Block, B::Block} << QList<int>{0, 2, 2, 0, 0}
        << QStringList{u"Fəsil III Əmək müqaviləsi"_s, u"Maddə 21. Müqavilə"_s} << QList<int>{1, 4};
    // A mention in an article's text, and an article's item
    QTest::newRow("mentions are not entries")
        << QStringList{u"Maddə 40. Ləğv"_s, u"Bu Məcəllənin "_s, u"11-ci maddəsi"_s, u" ilə."_s, u"40.1. Mətn"_s}
        << QList<B>{B::Block, B::Block, B::None, B::None, B::Block} << QList<int>{} << QStringList{u"Maddə 40. Ləğv"_s}
        << QList<int>{0};
    // An article whose paragraph is a megabyte long: only its beginning is read.
    QTest::newRow("a long paragraph") << QStringList{u"Maddə 9. "_s + QString(1 << 20, u'ə')} << QList<B>{B::Block}
                                      << QList<int>{} << QStringList{u"Maddə 9. "_s + QString(240 - 9, u'ə')}
                                      << QList<int>{0};
    QTest::newRow("an empty page") << QStringList{} << QList<B>{} << QList<int>{} << QStringList{} << QList<int>{};
}

void ArticleOutlineTest::pageShapes() {
    QFETCH(QStringList, segments);
    QFETCH(QList<SegmentBreak>, breaks);
    QFETCH(QList<int>, levels);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, at);
    const ArticleOutline outline(PageBlocks(segments, breaks, levels));
    QStringList gotLabels;
    QList<int> gotAt;
    for (const OutlineEntry &entry : outline.entries()) {
        gotLabels.append(entry.label);
        gotAt.append(entry.segment);
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotAt, at);
}

void ArticleOutlineTest::readLengthCountsThePageText() {
    // What is read of a block is counted as the page holds it, white space too, over its segments, so
    // that a block reads the same from the whole text as from the beginning of each block, which is all
    // the page's script sends when the outline is read alone.
    const QStringList whole{u"Maddə  "_s, u"\n\n  7.  "_s, u"Son"_s + QString(300, u'x'), u"Mətn"_s};
    const QList<SegmentBreak> breaks{SegmentBreak::Block, SegmentBreak::None, SegmentBreak::Line, SegmentBreak::Block};
    const QList<PageBlock> blocks = PageBlocks(whole, breaks, {}, 100);
    QCOMPARE(blocks, (QList<PageBlock>{{0, 0, u"Maddə 7.\nSon"_s + QString(100 - 15 - 3, u'x')}, {3, 0, u"Mətn"_s}}));
    const QStringList sent{whole.at(0), whole.at(1), whole.at(2).left(100 - 15), whole.at(3)};
    QCOMPARE(PageBlocks(sent, breaks, {}, 100), blocks);
}

void ArticleOutlineTest::repeatedStartAddsNothing() {
    // A heading "Maddə 1" and then its paragraph "Maddə 1. ...": one entry, at the heading. The next
    // article's heading is an entry of its own, and so is a second chapter of the same number.
    const ArticleOutline outline = outlineOf({u"=Maddə 1"_s, u"Maddə 1. İşəgötürən işçinin hüquqlarını təmin edir."_s,
                                              u"=Maddə 2"_s, u"Maddə 2. Mətn"_s, u"=Ümumi"_s, u"=Maddə 2"_s});
    QCOMPARE(namesOf(outline, outline.filter(QString())),
             (QStringList{u"Maddə 1"_s, u"Maddə 2"_s, u"Ümumi"_s, u"Maddə 2"_s}));
    QCOMPARE(outline.entries().first().segment, 0);
    QCOMPARE(outline.entries().at(1).segment, 20);
}

void ArticleOutlineTest::articleAt_data() {
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("article"); // empty: none
    // Segments: the document's heading at 0, Fəsil I at 10, Maddə 1 at 20, a heading at 30, Maddə 2 at 40.
    QTest::newRow("the document's heading counts not") << 5 << QString();
    QTest::newRow("a chapter's own text") << 15 << u"Fəsil I"_s;
    QTest::newRow("the article's heading itself") << 20 << u"Maddə 1"_s;
    QTest::newRow("inside an article") << 25 << u"Maddə 1"_s;
    QTest::newRow("under another heading of the article") << 35 << u"Maddə 1"_s;
    QTest::newRow("the last article") << 9999 << u"Maddə 2"_s;
}

void ArticleOutlineTest::articleAt() {
    QFETCH(int, segment);
    QFETCH(QString, article);
    const ArticleOutline outline =
        outlineOf({u"=Əmək Məcəlləsi"_s, u"=Fəsil I"_s, u"Maddə 1. Vəzifələr"_s, u"=Qeyd"_s, u"Maddə 2. Mətn"_s});
    const OutlineEntry *found = outline.articleAt(segment);
    QCOMPARE(found ? found->name() : QString(), article);
    QVERIFY(!ArticleOutline().articleAt(segment));
}

void ArticleOutlineTest::filter_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("names"); // in the order kept
    QTest::newRow("a blank query keeps all")
        << u"  "_s
        << QStringList{u"Fəsil III"_s, u"Maddə 1"_s,     u"Maddə 11"_s,  u"Maddə 11-1"_s, u"Maddə 110"_s,
                       u"Maddə 115"_s, u"Maddə 115.2"_s, u"Maddə 116"_s, u"Maddə 1150"_s, u"Əmək haqqının ödənilməsi"_s,
                       u"Maddə 2115"_s};
    QTest::newRow("115: the article, under it, starting with it, naming it")
        << u"115"_s << QStringList{u"Maddə 115"_s, u"Maddə 115.2"_s, u"Maddə 1150"_s, u"Maddə 116"_s};
    QTest::newRow("11") << u"11"_s << QStringList{u"Maddə 11"_s,    u"Maddə 11-1"_s, u"Maddə 110"_s, u"Maddə 115"_s,
                                                  u"Maddə 115.2"_s, u"Maddə 116"_s,  u"Maddə 1150"_s};
    QTest::newRow("a stop typed after the number")
        << u"115."_s << QStringList{u"Maddə 115"_s, u"Maddə 115.2"_s, u"Maddə 1150"_s, u"Maddə 116"_s};
    QTest::newRow("Maddə and the number") << u"MADDƏ 11-1"_s << QStringList{u"Maddə 11-1"_s};
    QTest::newRow("an en dash typed") << u"11–1"_s << QStringList{u"Maddə 11-1"_s};
    QTest::newRow("115.2") << u"115.2"_s << QStringList{u"Maddə 115.2"_s};
    QTest::newRow("a Roman numeral in small letters") << u"iii"_s << QStringList{u"Fəsil III"_s};
    QTest::newRow("words, those that start a word first")
        << u"haqq"_s << QStringList{u"Maddə 115"_s, u"Maddə 115.2"_s, u"Əmək haqqının ödənilməsi"_s, u"Maddə 2115"_s};
    QTest::newRow("words of any case, each anywhere in the line")
        << u"ƏMƏK HAQQI"_s << QStringList{u"Əmək haqqının ödənilməsi"_s, u"Maddə 2115"_s};
    QTest::newRow("a number and a word") << u"11 iş"_s << QStringList{u"Maddə 11"_s, u"Maddə 11-1"_s};
    QTest::newRow("nothing") << u"9999"_s << QStringList{};
    QTest::newRow("letters kept apart: s is not ş") << u"isci"_s << QStringList{};
}

void ArticleOutlineTest::filter() {
    QFETCH(QString, query);
    QFETCH(QStringList, names);
    const ArticleOutline outline = outlineOf({
        u"=Fəsil III\nƏmək müqaviləsi"_s,
        u"Maddə 1. Vəzifələr"_s,
        u"Maddə 11. İş vaxtı"_s,
        u"Maddə 11-1. Əlavə iş vaxtı"_s,
        u"Maddə 110. Məzuniyyət"_s,
        u"Maddə 115. Haqqın hesablanması"_s,
        u"Maddə 115.2. Haqqın artırılması"_s,
        u"Maddə 116. Bu Məcəllənin 115-ci maddəsinə əlavə"_s,
        u"Maddə 1150. Son"_s,
        u"=Əmək haqqının ödənilməsi"_s,
        u"Maddə 2115. Əməkhaqqının indeksləşdirilməsi"_s,
    });
    QCOMPARE(namesOf(outline, outline.filter(query)), names);
}

void ArticleOutlineTest::arbitraryText() {
    // A page's text is untrusted: blocks made of the characters the rule looks at, in any order, give
    // entries of the shapes the rule promises, in page order, and queries that keep each entry once.
    const QString alphabet = u"MmaAdDəƏeEfFsSiİıIlLbBöÖVXCD0123456789 .-–:\n\u00a0,"_s;
    QRandomGenerator random(20240101);
    QList<PageBlock> blocks;
    for (int b = 0; b < 20000; ++b) {
        QString text;
        const int length = int(random.bounded(1, 24));
        for (int i = 0; i < length; ++i) {
            text += alphabet.at(int(random.bounded(alphabet.size())));
        }
        // Blocks begin as PageBlocks leaves them: no white space at their edges.
        text = text.trimmed();
        if (!text.isEmpty()) {
            blocks.append({b, random.bounded(4) == 0 ? 2 : 0, text});
        }
    }
    const ArticleOutline outline(blocks);
    static const QRegularExpression article(u"^\\d+([.-]\\d+)*$"_s);
    static const QRegularExpression chapter(u"^([IVXLCDM]+|\\d+)$"_s);
    int previous = -1;
    for (const OutlineEntry &e : outline.entries()) {
        QVERIFY(e.segment >= previous);
        previous = e.segment;
        switch (e.kind) {
        case Kind::Article:
            QVERIFY2(article.match(e.number).hasMatch(), qPrintable(e.label));
            break;
        case Kind::Chapter:
        case Kind::Part:
            QVERIFY2(chapter.match(e.number).hasMatch(), qPrintable(e.label));
            break;
        case Kind::Heading:
            QVERIFY(e.number.isEmpty() && e.headingLevel > 0);
            break;
        }
        QVERIFY(!e.label.isEmpty() && !e.label.contains(u'\n'));
        if (e.kind != Kind::Heading) {
            QCOMPARE(outline.articleAt(e.segment), &e); // its own text lies in it
        }
    }
    QVERIFY(outline.entries().size() > 100); // the alphabet makes articles often enough to be a test
    for (const QString &query : {u"1"_s, u"12"_s, u"1-1"_s, u"maddə 3."_s, u"iii"_s, u"ə"_s, u"–"_s, u". -"_s}) {
        const QList<int> kept = outline.filter(query);
        QCOMPARE(QSet<int>(kept.begin(), kept.end()).size(), kept.size());
        QVERIFY(std::all_of(kept.begin(), kept.end(), [&](int i) { return i >= 0 && i < outline.entries().size(); }));
    }
}

void ArticleOutlineTest::sourceLine_data() {
    QTest::addColumn<QString>("first"); // an outline line, or empty for none
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("line");
    const QString title = u"Əmək Məcəlləsi"_s;
    QTest::newRow("in one article") << u"Maddə 115. Haqq"_s << u"Maddə 115. Haqq"_s << u"— Əmək Məcəlləsi, Maddə 115"_s;
    QTest::newRow("written in capitals, named as the program names it")
        << u"MADDƏ 115. HAQQ"_s << u"MADDƏ 115. HAQQ"_s << u"— Əmək Məcəlləsi, Maddə 115"_s;
    QTest::newRow("over articles") << u"Maddə 11. İş"_s << u"Maddə 13. Son"_s << u"— Əmək Məcəlləsi, Maddə 11–13"_s;
    QTest::newRow("from a chapter into an article")
        << u"Fəsil III"_s << u"Maddə 12. Son"_s << u"— Əmək Məcəlləsi, Fəsil III – Maddə 12"_s;
    QTest::newRow("from before the first article")
        << QString() << u"Maddə 1. Vəzifələr"_s << u"— Əmək Məcəlləsi, Maddə 1"_s;
    QTest::newRow("no article") << QString() << QString() << u"— Əmək Məcəlləsi"_s;
}

void ArticleOutlineTest::sourceLine() {
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, line);
    const auto entry = [](const QString &text) { return ArticleOutline::read({0, 2, text}); };
    const std::optional<OutlineEntry> a = first.isEmpty() ? std::nullopt : entry(first);
    const std::optional<OutlineEntry> b = last.isEmpty() ? std::nullopt : entry(last);
    QCOMPARE(Citation::sourceLine(u"  Əmək\n Məcəlləsi "_s, a ? &*a : nullptr, b ? &*b : nullptr), line);
}

void ArticleOutlineTest::quotation() {
    const QString passage = u"İşçi <məzuniyyət> hüququna malikdir & ödənilir.\nİkinci sətir.\n\n"_s;
    const QString source = u"— Əmək Məcəlləsi, Maddə 115"_s;
    QCOMPARE(Citation::plainText(passage, source),
             u"İşçi <məzuniyyət> hüququna malikdir & ödənilir.\nİkinci sətir.\n— Əmək Məcəlləsi, Maddə 115"_s);
    // The passage as text: what looks like markup in it stays text.
    QCOMPARE(Citation::html(passage, source),
             u"<meta charset=\"utf-8\"><p>İşçi &lt;məzuniyyət&gt; hüququna malikdir &amp; ödənilir.</p>"
             "<p>İkinci sətir.</p><p>— Əmək Məcəlləsi, Maddə 115</p>"_s);
}

QTEST_GUILESS_MAIN(ArticleOutlineTest)
#include "tst_articleoutline.moc"
