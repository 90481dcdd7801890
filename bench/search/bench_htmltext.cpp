// Speed of the index tool's page-to-text step (HtmlToText), which reads pages from outside and so must
// take time linear in any page at all. Three tables, each figure against a baseline of the same run:
//   growth       for each construct a reader might spend more than linear time on (comments,
//                attributes, tables, misnested formatting, references, deep nesting ...), a page of N
//                copies and one of 4N: time(4N) / time(N), which must stay at or under 4.5
//   word pages   a word processor's export with a comment around every list number, at 415 KB and
//                1.66 MB, against its twin without those comments: MB/s over the twin's MB/s, which
//                must stay at or over 0.5
//   attributes   one tag with 40,000 and with 80,000 attributes: milliseconds, and their ratio
// With --legacy also the old table: MB/s of the reader against the step as it was before it followed
// the HTML standard (LegacyHtmlToText) on a corpus page, a 24 MB export and hard pages.
// Times are the processor time of the reading, the best of a few runs. Exits with 1 when a goal is missed.
//   bench_htmltext [--kb K] [--only NAME] [--legacy] [--runs N]
#include "bench/search/CorpusGenerator.h"
#include "bench/search/LegacyHtmlText.h"
#include "search/index/HtmlText.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace {

constexpr double kGrowthGoal = 4.5;    // time(4N) / time(N)
constexpr double kCommentsGoal = 0.5;  // MB/s with comments over MB/s of the twin
constexpr double kTooSlowSeconds = 20; // a page of N taking longer is not read at 4N
constexpr double kMinimumMs = 0.15;    // a page of N takes at least this long to read
constexpr int kRounds = 15;
constexpr int kAttempts = 3;

// The processor time the program has used, in seconds: the growth is the reader's own, whatever else
// runs on the machine meanwhile.
double cpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// The best of a few runs, in seconds of processor time: at least `runs`, more while the whole takes
// under `budget`.
template <typename F> double bestOf(int runs, double budget, F &&f) {
    double best = 1e300;
    const double start = cpuSeconds();
    for (int i = 0; i < 50 && (i < runs || cpuSeconds() - start < budget); ++i) {
        const double t = cpuSeconds();
        f();
        best = std::min(best, cpuSeconds() - t);
    }
    return best;
}

double readSeconds(const std::string &page, int runs = 3, double budget = 0.06) {
    const QByteArrayView html(page.data(), qsizetype(page.size()));
    qsizetype sink = 0;
    const double s = bestOf(runs, budget, [&] { sink += HtmlToText(html).size(); });
    return sink < 0 ? 0 : s;
}

// The times of two pages read in turn, the best of each over a few rounds, so that a slow moment of
// the machine counts for neither; a growth past `goal` is measured again (a reader that is not linear
// misses it every time, by far). Returns the growth.
double growthOf(const std::string &small, const std::string &large, double goal, double &smallSeconds,
                double &largeSeconds) {
    double growth = 1e300;
    for (int attempt = 0; attempt < kAttempts && growth > goal; ++attempt) {
        double s1 = 1e300;
        double s4 = 1e300;
        for (int round = 0; round < kRounds; ++round) {
            s1 = std::min(s1, readSeconds(small, 1, 0));
            s4 = std::min(s4, readSeconds(large, 1, 0));
        }
        if (s4 / s1 < growth) {
            growth = s4 / s1;
            smallSeconds = s1;
            largeSeconds = s4;
        }
    }
    return growth;
}

std::string repeat(const std::string &unit, size_t times) {
    std::string s;
    s.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i) {
        s += unit;
    }
    return s;
}

// `times` copies of `unit`, each with its number where the unit has "#".
std::string numbered(const std::string &unit, size_t times) {
    const size_t at = unit.find('#');
    std::string s;
    s.reserve((unit.size() + 6) * times);
    for (size_t i = 0; i < times; ++i) {
        s += at == std::string::npos ? unit : unit.substr(0, at) + std::to_string(i) + unit.substr(at + 1);
    }
    return s;
}

// A construct of the growth table: the page of n copies.
struct Construct {
    const char *name;
    size_t unitBytes; // about how many bytes one copy takes, to size the pages alike
    std::function<std::string(size_t)> page;
};

Construct repeated(const char *name, std::string prefix, std::string unit, std::string suffix = {}) {
    const size_t bytes = numbered(unit, 1).size();
    return {name, bytes, [=](size_t n) { return prefix + numbered(unit, n) + suffix; }};
}

std::vector<Construct> constructs() {
    std::vector<Construct> c;
    c.push_back(repeated("comments", "", "<p>söz<!-- qeyd # -->söz</p>\n"));
    c.push_back(
        repeated("conditional comments", "",
                 "<p><!--[if !supportLists]--><span>#.</span><!--[endif]-->Maddə <![if !vml]><img><![endif]></p>"));
    c.push_back(repeated("one unclosed comment", "<p>a<!--", " x -- y --! z - #"));
    c.push_back(repeated("bogus comments, <?...>", "", "<?x #?><!x><![CDATA[ y ]]></ 3>a"));
    c.push_back(repeated("attributes, one tag", "<p", " a#=\"x\"", ">t</p>"));
    c.push_back(repeated("duplicate attributes", "<p", " a=\"x\" b=y", ">t</p>"));
    c.push_back(repeated("tags with attributes", "", "<span class=a lang=az-latn title='#'>t</span>"));
    c.push_back(repeated("one unclosed attribute", "<p title=\"", "x & y # "));
    c.push_back(repeated("long inline style", "<p style=\"", "a#:b; /* c */ ", "display:none\">t</p>"));
    c.push_back(repeated("nested tables", "", "<table>t<tr><td>c"));
    c.push_back(repeated("tables, text outside cells", "", "<table><tr>x #<td>c</td></tr>y</table>"));
    c.push_back(repeated("foster parenting, deep", "<table>", "<div>x<b>#"));
    c.push_back(repeated("table cells and rows", "<table>", "<tr><td>a<td>b<th>#"));
    c.push_back(repeated("misnested formatting", "", "<b>a<p>b</b>c</p>"));
    c.push_back(repeated("misnested around blocks", "", "<b>x<div>#", "</b>"));
    c.push_back({"formatting closed outside blocks", 16,
                 [](size_t n) { return numbered("<b id=#>x<div>", n / 2) + repeat("</b>y", n / 2); }});
    c.push_back({"formatting closed past many blocks", 12, [](size_t n) {
                     return numbered("<b id=#>", n / 4) + repeat("<div>x", n / 2) + repeat("</b>", n / 4);
                 }});
    c.push_back({"formatting reopened", 14,
                 [](size_t n) { return "<p>" + numbered("<i class=c#>", n / 2) + repeat("<p>x", n / 2); }});
    c.push_back(repeated("identical formatting", "<p>", "<b>x", "<p>y"));
    c.push_back(repeated("<nobr> in <nobr>", "", "<nobr>x"));
    c.push_back(repeated("unclosed <span>", "", "<span>x"));
    c.push_back(repeated("unclosed <font>", "", "<font size=2>x"));
    c.push_back(repeated("unclosed <a>", "", "<a href=#>x"));
    c.push_back(repeated("unclosed <p>, <li>, <dd>", "<ul><dl>", "<p>x<li>y<dd>z"));
    c.push_back(repeated("deep <div>", "", "<div>", "x"));
    c.push_back(
        {"deep <div> then end tags", 12, [](size_t n) { return repeat("<div>x", n / 2) + repeat("</div>", n / 2); }});
    c.push_back(repeated("end tags of nothing", "", "</div></b></p></td></option>x"));
    c.push_back(
        {"</p> under deep <div>", 10, [](size_t n) { return repeat("<div>x", n / 2) + repeat("</p>y", n / 2); }});
    c.push_back(
        {"</span> past deep <b>", 10, [](size_t n) { return repeat("<b>x", n / 2) + repeat("</span>y", n / 2); }});
    c.push_back(repeated("unknown tags, each its own name", "", "<x-t#>t"));
    c.push_back(repeated("ruby annotations", "<ruby>", "<rb>a<rt>b<rp>c<rtc>d"));
    c.push_back(repeated("headings", "", "<h1>x<h2>y"));
    c.push_back(repeated("<option> in <select>", "<select>", "<option>t#", "</select>"));
    c.push_back(repeated("<select> after <select>", "", "<select><option>t<select>"));
    c.push_back(repeated("<option>, <optgroup> outside <select>", "", "<optgroup>t<option>u"));
    c.push_back(repeated("deep <svg>", "<svg>", "<g>", "<text>x</text></svg>"));
    c.push_back({"end tags in deep <svg>", 10,
                 [](size_t n) { return "<svg>" + repeat("<g>", n / 2) + repeat("</b>x", n / 2); }});
    c.push_back(repeated("CDATA in <svg>", "<svg><text>", "<![CDATA[x#]]>"));
    c.push_back(repeated("character references", "", "&scedil;&#601;&amp&notit; &#x1F600;"));
    c.push_back(repeated("unknown references", "", "&abcdefghijklmnopqrstuvwxyzabcdef; &#0000000000000000065;"));
    c.push_back(repeated("< and & as text", "", "a < b & c # "));
    c.push_back(repeated("script escapes", "<script>", "<!--<script>x</script>-->", "</script>"));
    c.push_back(repeated("raw text, near end tags", "<style>", "</styl x</stylex #", "</style>"));
    c.push_back(repeated("<template>", "", "<template>x#"));
    c.push_back(repeated("<object> markers", "", "<object><b>x"));
    c.push_back(repeated("<form> around blocks", "", "<form><div>x</form>"));
    c.push_back(repeated("<body> and <html> tags", "", "<body a#=x><html b#=y>t"));
    c.push_back(repeated("<frameset>", "<frameset>", "<frame>x #"));
    c.push_back(repeated("<plaintext>", "<plaintext>", "<p>x#"));
    return c;
}

// A word processor's export of a code with numbered lists: every list number in a conditional comment
// as the processor writes it, or, for the twin, without those comments.
std::string wordPage(const CorpusGenerator &corpus, size_t bytes, bool comments) {
    std::string page = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head>"
                       "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                       "<style><!-- /* Style Definitions */ p.MsoNormal {margin:0cm} --></style></head>"
                       "<body lang=AZ style='tab-interval:35.4pt'><div class=WordSection1>\n";
    int n = 1;
    while (page.size() < bytes) {
        const IndexRecord doc = corpus.document(n++, 1500);
        const std::string text = doc.text1.toStdString();
        page += "<p class=MsoNormal align=center style='text-align:center'><b><span style='font-size:14.0pt'>"
                "Madd&#601; " +
                std::to_string(n) + ". " + doc.header.toStdString() + "<o:p></o:p></span></b></p>\n";
        size_t from = 0;
        int item = 0;
        while (from < text.size() && page.size() < bytes) {
            size_t end = text.find('\n', from);
            end = end == std::string::npos ? text.size() : end;
            const std::string number = std::to_string(++item) + ")";
            page += "<p class=MsoListParagraphCxSpMiddle style='margin-left:36.0pt;text-indent:-18.0pt;"
                    "mso-list:l0 level1 lfo1'>";
            page += comments ? "<!--[if !supportLists]-->" : "";
            page += "<span lang=AZ-LATIN style='mso-bidi-font-family:Times'><span style='mso-list:Ignore'>" + number +
                    "<span style='font:7.0pt \"Times New Roman\"'>&nbsp;&nbsp;&nbsp; </span></span></span>";
            page += comments ? "<!--[endif]-->" : "";
            page += "<span lang=AZ-LATIN>" + text.substr(from, end - from) + "<o:p></o:p></span></p>\n";
            from = end + 1;
        }
    }
    return page + "</div></body></html>\n";
}

std::string attributesPage(size_t count) {
    return "<p" + numbered(" data-a#=\"1\"", count) + ">mətn</p>";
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

bool growthTable(size_t kilobytes, const QString &only) {
    std::printf("Growth: a page of N copies of a construct (at least %zu KB, and at least %.2f ms to read) and "
                "one of 4N; goal: time(4N) / time(N) <= %.1f\n",
                kilobytes, kMinimumMs, kGrowthGoal);
    std::printf("%-38s %9s %10s %10s %8s\n", "construct", "N", "N (ms)", "4N (ms)", "growth");
    bool met = true;
    for (const Construct &c : constructs()) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only)) {
            continue;
        }
        // N large enough for a figure a timer tells apart from its noise.
        size_t n = std::max<size_t>(8, kilobytes * 1024 / c.unitBytes);
        std::string page = c.page(n);
        double small = readSeconds(page, 1, 0);
        while (small * 1e3 < kMinimumMs && page.size() < (16u << 20)) {
            n *= 2;
            page = c.page(n);
            small = readSeconds(page, 1, 0);
        }
        if (small > kTooSlowSeconds) {
            std::printf("%-38s %9zu %10.1f %10s %8s  MISSED (too slow to read 4N)\n", c.name, n, small * 1e3, "-", "-");
            met = false;
            continue;
        }
        double large4 = 0;
        const double growth = growthOf(page, c.page(4 * n), kGrowthGoal, small, large4);
        const bool ok = growth <= kGrowthGoal;
        met = met && ok;
        std::printf("%-38s %9zu %10.2f %10.2f %8.2f%s\n", c.name, n, small * 1e3, large4 * 1e3, growth,
                    ok ? "" : "  MISSED");
    }
    return met;
}

bool wordPages() {
    std::printf("\nWord processor's pages with a comment around every list number, against their twins without "
                "them; goal: MB/s over the twin's >= %.1f\n",
                kCommentsGoal);
    std::printf("%-22s %12s %12s %12s %12s %8s\n", "page", "size (KB)", "ms", "MB/s", "twin MB/s", "ratio");
    const CorpusGenerator corpus(7);
    bool met = true;
    for (size_t kilobytes : {415, 1660}) {
        const std::string page = wordPage(corpus, kilobytes * 1000, true);
        const std::string twin = wordPage(corpus, kilobytes * 1000, false);
        const double s = readSeconds(page, 3, 0.3);
        const double t = readSeconds(twin, 3, 0.3);
        const double mbs = double(page.size()) / 1e6 / s;
        const double twinMbs = double(twin.size()) / 1e6 / t;
        const bool ok = mbs / twinMbs >= kCommentsGoal;
        met = met && ok;
        std::printf("%-22s %12.0f %12.1f %12.1f %12.1f %8.2f%s\n",
                    kilobytes == 415 ? "415 KB export" : "1.66 MB export", double(page.size()) / 1000, s * 1e3, mbs,
                    twinMbs, mbs / twinMbs, ok ? "" : "  MISSED");
    }
    return met;
}

bool attributeTags() {
    std::printf("\nOne tag with many attributes; goal: growth <= %.2f for twice the attributes (linear)\n",
                kGrowthGoal / 2);
    const std::string a = attributesPage(40000);
    const std::string b = attributesPage(80000);
    double ta = 0;
    double tb = 0;
    growthOf(a, b, kGrowthGoal / 2, ta, tb);
    const bool ok = tb / ta <= kGrowthGoal / 2;
    std::printf("%-22s %12.1f ms\n%-22s %12.1f ms   ratio %.2f%s\n", "40,000 attributes", ta * 1e3, "80,000 attributes",
                tb * 1e3, tb / ta, ok ? "" : "  MISSED");
    return ok;
}

void legacyTable(int runs) {
    struct Page {
        const char *name;
        std::string html;
    };
    const CorpusGenerator corpus(11);
    std::vector<Page> pages;
    pages.push_back({"corpus page (21 KB)", corpus.html(corpus.document(1, 21 * 1024))});
    pages.push_back({"large page (24 MB)", wordExport(corpus, 24u << 20)});
    pages.push_back({"1,000,000 nested <div>", repeat("<div>", 1000000) + "x"});
    pages.push_back({"200,000 <b> around <p>", repeat("<b>a<p>b</b>c</p>", 200000)});
    pages.push_back({"100,000 nested tables", repeat("<table>t<tr><td>c", 100000)});
    pages.push_back({"300,000 references", repeat("&scedil;&#601;&amp&notit; ", 300000)});

    std::printf("\nThe reader against the step it replaced\n%-26s %10s %14s %10s\n", "page", "reader", "before",
                "ratio");
    std::printf("%-26s %10s %14s %10s\n", "", "MB/s", "MB/s", "");
    for (const Page &page : pages) {
        const QByteArrayView html(page.html.data(), qsizetype(page.html.size()));
        qsizetype sink = 0;
        const double ours = bestOf(runs, 0, [&] { sink += HtmlToText(html).size(); });
        const double before = bestOf(runs, 0, [&] { sink += LegacyHtmlToText(html).size(); });
        const double mb = double(page.html.size()) / 1e6;
        std::printf("%-26s %10.1f %14.1f %9.2fx\n", page.name, mb / ours, mb / before, before / ours);
        if (sink < 0) {
            return;
        }
    }
}

} // namespace

// Takes a large block and gives it back: the C library (glibc) then keeps up to that much of what a
// reading frees for the next one, where it would otherwise give it back to the system and take it
// again, page by page, on every reading of a larger page. Page faults cost as much per byte at any
// size, but only past an allocator's threshold, which would make the growth the allocator's and not
// the reader's.
void keepFreedMemory() {
    constexpr size_t kBytes = size_t(24) << 20; // under the C library's largest threshold (32 MB)
    std::vector<char> block(kBytes);
    block[kBytes - 1] = 1;
}

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    keepFreedMemory();
    const QStringList args = app.arguments();
    auto value = [&](const char *flag) {
        const qsizetype at = args.indexOf(QString::fromLatin1(flag));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    const size_t kilobytes = value("--kb").isEmpty() ? 16 : std::max(1, value("--kb").toInt());
    const QString only = value("--only");
    bool met = growthTable(kilobytes, only);
    if (only.isEmpty()) {
        met = wordPages() && met;
        met = attributeTags() && met;
    }
    if (args.contains(QStringLiteral("--legacy"))) {
        legacyTable(value("--runs").isEmpty() ? 5 : std::max(1, value("--runs").toInt()));
    }
    std::printf("\n%s\n", met ? "Every goal met." : "A goal was missed.");
    return met ? 0 : 1;
}
