// Speed of the index tool's page-to-text step (HtmlToText), in megabytes of HTML a second, against
// the step as it was before it followed the HTML standard (LegacyHtmlToText), measured in the same
// run on the same pages:
//   corpus page   one page of the search bench's corpus (about 21 KB, plain paragraphs)
//   large page    about 24 MB of a word processor's export: styled paragraphs, tables, references
//   nested        pages that are hard for a tree construction: a million nested <div>, misnested
//                 formatting around blocks, nested tables with text outside their cells
// Prints one row a page: the MB/s of both, and their ratio (> 1: the reader is faster).
//   bench_htmltext [--runs N]
#include "bench/search/CorpusGenerator.h"
#include "bench/search/LegacyHtmlText.h"
#include "search/index/HtmlText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The best of a few runs, in seconds.
template <typename F> double bestOf(int runs, F &&f) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e9);
    }
    return best;
}

std::string repeat(const std::string &unit, size_t times) {
    std::string s;
    s.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i) {
        s += unit;
    }
    return s;
}

// A word processor's export of a long code: styled paragraphs with references, lists and tables.
std::string wordExport(const CorpusGenerator &corpus, size_t bytes) {
    std::string page = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head>"
                       "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                       "<style><!-- p.MsoNormal {margin:0cm} --></style></head><body lang=AZ>"
                       "<div class=Section1>\n";
    int n = 1;
    while (page.size() < bytes) {
        const IndexRecord doc = corpus.document(n++, 4000);
        const std::string text = doc.text1.toStdString();
        page += "<p class=MsoNormal align=center style='text-align:center'><b><span style='font-size:14.0pt'>"
                "Madd&#601; " +
                std::to_string(n) + ".&nbsp;" + doc.header.toStdString() + "<o:p></o:p></span></b></p>\n";
        size_t from = 0;
        int line = 0;
        while (from < text.size()) {
            size_t end = text.find('\n', from);
            end = end == std::string::npos ? text.size() : end;
            const std::string sentence = text.substr(from, end - from);
            if (++line % 5 == 0) {
                page += "<table class=MsoNormalTable border=1 cellspacing=0><tr><td width=319 valign=top "
                        "style='width:239.4pt'><p class=MsoNormal>" +
                        sentence + "<o:p></o:p></p></td><td><p class=MsoNormal>&laquo;&#8470; " + std::to_string(line) +
                        "&raquo;</p></td></tr></table>\n";
            } else {
                page += "<p class=MsoNormal style='text-indent:35.4pt'><span lang=AZ-LATIN>" + sentence +
                        "</span><span style='mso-spacerun:yes'>&nbsp; </span>&#601;&scedil;&ccedil;</p>\n";
            }
            from = end + 1;
        }
    }
    page += "</div></body></html>\n";
    return page;
}

struct Page {
    const char *name;
    std::string html;
};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--runs"));
    const int runs = at >= 0 && at + 1 < args.size() ? std::max(1, args[at + 1].toInt()) : 5;

    const CorpusGenerator corpus(11);
    std::vector<Page> pages;
    pages.push_back({"corpus page (21 KB)", corpus.html(corpus.document(1, 21 * 1024))});
    pages.push_back({"large page (24 MB)", wordExport(corpus, 24u << 20)});
    pages.push_back({"1,000,000 nested <div>", repeat("<div>", 1000000) + "x"});
    pages.push_back({"200,000 <b> around <p>", repeat("<b>a<p>b</b>c</p>", 200000)});
    pages.push_back({"100,000 nested tables", repeat("<table>t<tr><td>c", 100000)});
    pages.push_back({"300,000 references", repeat("&scedil;&#601;&amp&notit; ", 300000)});

    std::printf("%-26s %10s %14s %10s\n", "page", "reader", "before", "ratio");
    std::printf("%-26s %10s %14s %10s\n", "", "MB/s", "MB/s", "");
    for (const Page &page : pages) {
        const QByteArrayView html(page.html.data(), qsizetype(page.html.size()));
        qsizetype sink = 0;
        const double ours = bestOf(runs, [&] { sink += HtmlToText(html).size(); });
        const double before = bestOf(runs, [&] { sink += LegacyHtmlToText(html).size(); });
        const double mb = double(page.html.size()) / 1e6;
        std::printf("%-26s %10.1f %14.1f %9.2fx\n", page.name, mb / ours, mb / before, before / ours);
        if (sink < 0) {
            return 1;
        }
    }
    return 0;
}
