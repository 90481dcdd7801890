/*
 * Builds one long HTML page laid out like a law code, from the catalogue's chapter titles and
 * fixed tables of phrases. FullCodePage walks the chapters with one running article number and
 * passes it to article, which picks a heading and two items by arithmetic on a seed;
 * SampleDocument then puts the head and the frame around the joined fragments. Nothing is random
 * or kept between calls, so the same catalogue and arguments give the same text.
 */
#include "tools/sampletree/FullCodePage.h"

#include "catalogue/core/Catalogue.h"
#include "tools/sampletree/SampleTree.h"

#include <algorithm>
#include <iterator>

namespace {

// The chapters of the code: the catalogue's Labour Code titles up to the last chapter.
constexpr int Chapters = 13;
// 130 / 13 gives 10. The division drops a remainder, so FullCodeArticles has to stay a multiple of
// Chapters for the numbering to reach it.
constexpr int ArticlesPerChapter = FullCodeArticles / Chapters;

const char16_t *const kTitles[] = {
    u"Ümumi müddəalar",
    u"Əsas anlayışlar",
    u"Tərəflərin hüquqları",
    u"Tərəflərin vəzifələri",
    u"İşəgötürənin öhdəlikləri",
    u"İşçinin əsas hüquqları",
    u"Sənədlərin tərtib edilməsi",
    u"Dəyişikliklərin rəsmiləşdirilməsi",
    u"Xitam verilməsinin əsasları",
    u"Sınaq müddəti",
    u"İş vaxtının uçotu",
    u"Əlavə iş vaxtı",
    u"Məzuniyyətin müddəti",
    u"Məzuniyyətin verilməsi qaydası",
    u"Əmək haqqının ödənilməsi",
    u"Əmək haqqından tutulmalar",
    u"Təminatlar və kompensasiyalar",
    u"Mübahisələrin həlli qaydası",
    u"Nəzarət və məsuliyyət",
    u"Keçid müddəaları",
};

const char16_t *const kItems[] = {
    u"İşəgötürən işçinin əmək hüquqlarını bu Məcəllə ilə müəyyən edilmiş qaydada təmin edir.",
    u"Əmək müqaviləsi yazılı formada bağlanır və tərəflərin hər birində bir nüsxə saxlanılır.",
    u"İş vaxtının normal müddəti həftədə qırx saatdan çox ola bilməz.",
    u"İşçiyə hər il ödənişli əmək məzuniyyəti verilir; onun müddəti iş stajından asılıdır.",
    u"Əmək haqqı ayda azı bir dəfə, nağd və ya bank hesabına köçürülməklə ödənilir.",
    u"Gecə vaxtı görülən işə görə əlavə ödəniş verilir.",
    u"Əməyin mühafizəsi üzrə tələblərə əməl olunmasına işəgötürən cavabdehdir.",
    u"Əmək mübahisələri tərəflərin razılığı ilə və ya məhkəmə qaydasında həll edilir.",
    u"Ümumi qaydalardan kənara çıxan şərtlər kollektiv müqavilədə nəzərdə tutula bilər.",
    u"Ezamiyyə xərcləri qanunvericilikdə nəzərdə tutulmuş məbləğlərdə ödənilir.",
};

// Articles other items mention, with the suffix Azerbaijani gives the number.
struct Mention {
    int article;
    const char16_t *suffix;
};
// Each number has to be one that the page really has, or the mention leads nowhere.
constexpr Mention kMentions[] = {{11, u"ci"}, {115, u"ci"}, {22, u"ci"}, {40, u"cı"}, {67, u"ci"}, {100, u"cü"}};

// Articles inserted after these, numbered "N-1", as amendments add them.
constexpr int kInsertedAfter[] = {11, 70};

QString roman(int n) {
    static const std::pair<int, const char *> digits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                          {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                                          {5, "V"},    {4, "IV"},   {1, "I"}};
    QString out;
    for (const auto &[value, letters] : digits) {
        for (; n >= value; n -= value) {
            out += QLatin1String(letters);
        }
    }
    return out;
}

// The number is only printed, while the seed picks the texts. The seed has to be 1 or more,
// because seed - 1 is an index.
QString article(const QString &number, int seed) {
    const int titles = int(std::size(kTitles));
    const int items = int(std::size(kItems));
    QString html = QStringLiteral("<p class=\"madde\"><b>Maddə <span class=\"nomre\">%1</span>.</b> %2</p>\n")
                       .arg(number, QString::fromUtf16(kTitles[(seed - 1) % titles]).toHtmlEscaped());
    html += QStringLiteral("<p>%1.1. %2</p>\n").arg(number, QString::fromUtf16(kItems[seed % items]));
    // The two indexes differ by 2 * seed + 1, which is odd, so with ten items they never meet:
    // seed 11 takes items 1 and 4. An odd count of items would allow repeats.
    QString second = QString::fromUtf16(kItems[(seed * 3 + 1) % items]);
    // Every fourth seed adds a mention: 1 names article 11, 5 names 115, 9 names 22, and after six
    // the list starts again.
    if (seed % 4 == 1) {
        const Mention &m = kMentions[(seed / 4) % std::size(kMentions)];
        second += QStringLiteral(" Bu maddənin tələbləri bu Məcəllənin %1-%2 maddəsində nəzərdə tutulmuş hallara "
                                 "da şamil edilir.")
                      .arg(m.article)
                      .arg(QString::fromUtf16(m.suffix));
    }
    html += QStringLiteral("<p>%1.2. %2</p>\n").arg(number, second);
    return html;
}

} // namespace

QString FullCodePage(const QString &title, const QString &sectionName) {
    QString body;
    // Runs on across chapters, so the third one printed starts at article 21.
    int number = 0;
    for (const CatalogueTitle &chapter : Catalogue::titles(Section::LabourCode)) {
        // Also leaves out the title of the full text itself, whose tag is 15.
        if (chapter.tag > Chapters) {
            continue;
        }
        body += QStringLiteral("<h2>Fəsil %1<br>%2</h2>\n")
                    .arg(roman(chapter.tag), chapter.caption.toString().toHtmlEscaped());
        for (int i = 0; i < ArticlesPerChapter; ++i) {
            ++number;
            body += article(QString::number(number), number);
            if (std::find(std::begin(kInsertedAfter), std::end(kInsertedAfter), number) != std::end(kInsertedAfter)) {
                // The running number is not raised, so 12 follows 11-1. The seed of 18 gives the
                // inserted article other texts than article 11 has.
                body += article(QStringLiteral("%1-1").arg(number), number + 7);
            }
        }
    }
    return SampleDocument(title, sectionName, body);
}
