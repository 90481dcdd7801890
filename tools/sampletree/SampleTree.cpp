/*
 * Writes a tree of sample HTML pages, one for each catalogue title and one for the penalties.
 * WriteSampleTree makes each section's folder before its pages, then takes the text from
 * SamplePage or, for a single title, from FullCodePage; both finish through SampleDocument, so all
 * pages share one frame, style and notice. The text depends only on the catalogue and a number, so
 * a second run writes the same pages again. The first failure ends the run.
 */
#include "tools/sampletree/SampleTree.h"

#include "catalogue/core/Catalogue.h"
#include "shell/core/TreeLayout.h"
#include "tools/sampletree/FullCodePage.h"

#include <QDir>
#include <QFile>

namespace {

// Sentences the sample pages draw from, so that pages differ and the search has words to find.
const char16_t *const kSentences[] = {
    u"İşəgötürən işçinin əmək hüquqlarını bu Məcəllə ilə müəyyən edilmiş qaydada təmin edir.",
    u"Əmək müqaviləsi yazılı formada bağlanır və tərəflərin hər birində bir nüsxə saxlanılır.",
    u"İş vaxtının normal müddəti həftədə qırx saatdan çox ola bilməz.",
    u"İşçiyə hər il ödənişli əmək məzuniyyəti verilir; onun müddəti iş stajından asılıdır.",
    u"Əmək haqqı ayda azı bir dəfə, nağd və ya bank hesabına köçürülməklə ödənilir.",
    u"Gecə vaxtı görülən işə görə əlavə ödəniş verilir.",
    u"Əməyin mühafizəsi üzrə tələblərə əməl olunmasına işəgötürən cavabdehdir.",
    u"Qadınların və yaşı on səkkizdən az olan işçilərin ağır işlərə cəlb edilməsinə yol verilmir.",
    u"Əmək mübahisələri tərəflərin razılığı ilə və ya məhkəmə qaydasında həll edilir.",
    u"Sosial sığorta haqqı hər ay hesablanır və müəyyən edilmiş müddətdə ödənilir.",
    u"Çoxnövbəli iş rejimində növbələrin növbəliliyi qrafiklə müəyyən edilir.",
    u"Şəxsi işdə işçinin əmək fəaliyyətinə dair sənədlər saxlanılır.",
    u"Ümumi qaydalardan kənara çıxan şərtlər kollektiv müqavilədə nəzərdə tutula bilər.",
    u"Öz vəzifələrini vicdanla yerinə yetirən işçilər həvəsləndirilə bilər.",
    u"Ezamiyyə xərcləri qanunvericilikdə nəzərdə tutulmuş məbləğlərdə ödənilir.",
};
constexpr int kSentenceCount = int(std::size(kSentences));

QString escaped(const QString &s) {
    return s.toHtmlEscaped();
}

// Replaces a page that is already there. The folder has to exist, since QFile creates none.
bool writePage(const QString &path, const QString &html) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    return file.write(html.toUtf8()) >= 0;
}

} // namespace

// The title and section name are escaped here, but the body goes in as it is, so callers pass
// finished HTML with its text already escaped. All three values go into one arg call, which
// replaces in a single pass: a "%1" inside a title or body stays as text, where chained calls
// would fill it in.
QString SampleDocument(const QString &title, const QString &sectionName, const QString &body) {
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"az\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n"
                          "<style>body{font-family:'Times New Roman','Liberation Serif',serif;font-size:12pt;"
                          "margin:24px 40px;line-height:1.45}h1{font-size:16pt;text-align:center}"
                          "h2{font-size:13pt}.note{border:1px solid #A39BC6;background:#F3F1FA;padding:8px 12px;"
                          "font-family:Tahoma,'DejaVu Sans',sans-serif;font-size:10pt}</style>\n</head>\n<body>\n"
                          "<p class=\"section\">%2</p>\n<h1>%1</h1>\n"
                          "<p class=\"note\">Bu səhifə nümunədir: proqramı sınamaq üçün verilmişdir və sənədin "
                          "rəsmi mətni deyil. Rəsmi mətnlər nəşriyyatın sənəd toplusu ilə verilir.</p>\n%3"
                          "</body>\n</html>\n")
        .arg(escaped(title), escaped(sectionName), body);
}

QString SamplePage(const QString &title, const QString &sectionName, int number) {
    QString body;
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        body += QStringLiteral("<h2>Maddə %1</h2>\n<p>").arg(paragraph + 1);
        for (int s = 0; s < 3; ++s) {
            // The last two terms run from 0 to 8, so a page takes nine sentences in a row,
            // wrapping at the end of the list; with fifteen to draw from, none repeats. Number 999
            // starts at 6993 % 15 = 3. Since 7 and 15 share no factor, fifteen successive numbers
            // all start at different sentences. The number must not be negative, or the index
            // could be too.
            const int index = (number * 7 + paragraph * 3 + s) % kSentenceCount;
            body += QString::fromUtf16(kSentences[index]) + QLatin1Char(' ');
        }
        body += QStringLiteral("</p>\n");
    }
    return SampleDocument(title, sectionName, body);
}

int WriteSampleTree(const QString &fileDir) {
    QDir root(fileDir);
    int written = 0;
    for (const SectionFacts &section : Sections::all()) {
        const QString folder = QString(section.folder);
        // Succeeds too when the folder exists, so the tree can be written over an older one; pages
        // whose titles have gone are not removed.
        if (!root.mkpath(folder)) {
            return -1;
        }
        for (const CatalogueTitle &title : Catalogue::titles(section.section)) {
            const QString path = root.filePath(TreeLayout::pageInTree(section.section, title.tag));
            // Only varies the sentences: tag 5 in a section of value 1 gives 105. Tags below 100
            // keep the numbers of different sections apart.
            const int number = static_cast<int>(section.section) * 100 + title.tag;
            // Both tests are needed, as a tag is looked up within its section and another section
            // may use 15 as well.
            const QString html = section.section == Section::LabourCode && title.tag == FullCodeTag
                                     ? FullCodePage(title.caption.toString(), section.name.toString())
                                     : SamplePage(title.caption.toString(), section.name.toString(), number);
            if (!writePage(path, html)) {
                // Pages written so far stay on disk; the caller learns only that the tree is
                // incomplete.
                return -1;
            }
            ++written;
        }
    }
    const QString penalties = Catalogue::penaltiesTitle().toString();
    if (!writePage(root.filePath(TreeLayout::penaltiesPage),
                   SamplePage(penalties, QStringLiteral("Köməkçi məlumatlar"), 999))) {
        return -1;
    }
    // The loop counted the titles' pages; the one added is the penalties page.
    return written + 1;
}
