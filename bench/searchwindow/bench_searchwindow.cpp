// The search window's hold on input: the longest time its event loop is kept from the user while a
// search runs, against the same search run in the click (where the user waits, as it once was) and
// against the window idle, all in one run on the same file.
//
// A timer ticks every millisecond; the longest gap between two ticks is how long a key or a click
// would have waited. Each phrase is searched in text mode over every section, first in the click,
// then from the button as the window runs it; the goal is a gap of at most 50 ms. Last, the search is
// started again and Esc pressed 20 ms later: how soon it has stopped.
//
//   bench_searchwindow --db FILE [PHRASE...]   FILE: a corpus of bench_search
//                                               (bench_search --docs 100000 --dir D writes
//                                               D/corpus-100000-11-v<format>.db)
// Exit code 1 when a search fails, 2 on a wrong command line.
#include "search/core/SearchDataset.h"
#include "search/core/SearchEngine.h"
#include "search/paxtar.h"
#include "shell/Dialogs.h"
#include "shell/KarvenikApplication.h"
#include "tests/search/SearchRun.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double kGoalMs = 50;

// The longest gap between the ticks of a 1 ms timer while `work` runs and until `done` says so.
template <typename Work, typename Done> double longestGap(Work &&work, Done &&done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticks.start(1);
    QCoreApplication::processEvents();
    last = clock.nsecsElapsed();
    work();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    // The end itself: the list filled and painted.
    QCoreApplication::processEvents();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char **argv) {
    KarvenikApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const qsizetype db = args.indexOf(QStringLiteral("--db"));
    if (db < 0 || db + 1 >= args.size() || !QFileInfo(args[db + 1]).isFile()) {
        std::fprintf(stderr, "usage: bench_searchwindow --db FILE [PHRASE...]\n");
        return 2;
    }
    const QString file = args[db + 1];
    args.remove(db, 2);
    const QStringList phrases =
        args.isEmpty() ? QStringList{QStringLiteral("abu ce"), QStringLiteral("kagsiv i"), QStringLiteral("a_b c"),
                                     QStringLiteral("qanun"), QStringLiteral("zzqx")}
                       : args;

    DialogsScope dialogs;
    QStringList errors;
    Dialogs::current().message = [](QWidget *, const QString &) {};
    Dialogs::current().error = [&](QWidget *, const QString &text) { errors << text; };
    searchDataset().setDatabaseFile(file);
    Tfaxtar window;
    window.show();
    // The window wears the busy cursor while its search runs.
    const auto busy = [&window] { return window.cursor().shape() == Qt::BusyCursor; };
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    window.findChild<QRadioButton *>(QStringLiteral("RadioButton2"))->setChecked(true);
    for (const char *box : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
        window.findChild<QCheckBox *>(QLatin1String(box))->setChecked(true);
    }
    // Opens the file and loads what it keeps, as the first search of a session does: the window's and
    // the one that searches in the click alike.
    RunSearch(QStringLiteral("warm"), smText, AllSections());
    SearchEngine inTheClick(file);
    inTheClick.find(QStringLiteral("warm"), smText, AllSections());

    std::printf("%s\n  phrase        hits   in the click: held ms   from the button: held ms   idle: held ms   goal "
                "<= %.0f ms   Esc after 20 ms: stopped in ms\n",
                qPrintable(file), kGoalMs);
    bool met = true;
    for (const QString &phrase : phrases) {
        int hits = -1;
        const double inClick = longestGap(
            [&] {
                const auto ids = inTheClick.find(phrase, smText, AllSections());
                hits = std::holds_alternative<std::vector<qint64>>(ids) ? int(std::get<std::vector<qint64>>(ids).size())
                                                                        : -1;
            },
            [] { return true; });
        edit->setText(phrase);
        const double fromButton = longestGap([&] { window.AdvSmoothButton1Click(); }, [&] { return !busy(); });
        if (hits < 0 || !errors.isEmpty() || searchDataset().count() != hits) {
            std::fprintf(stderr, "bench_searchwindow: the search for \"%s\" failed: %s\n", qPrintable(phrase),
                         qPrintable(errors.join(u' ')));
            return 1;
        }
        const double idle = longestGap([] {},
                                       [start = QElapsedTimer()]() mutable {
                                           if (!start.isValid()) {
                                               start.start();
                                           }
                                           return start.elapsed() >= 200;
                                       });
        // Esc while it runs, from the phrase box as a user would press it.
        window.AdvSmoothButton1Click();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        QString stopped = QStringLiteral("-");
        if (busy()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            clock.restart();
            QCoreApplication::sendEvent(edit, &esc);
            while (busy()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
            stopped = QString::number(double(clock.nsecsElapsed()) / 1e6, 'f', 1);
        }
        met = met && fromButton <= kGoalMs;
        std::printf("  %-12s %6d %23.1f %26.1f %15.1f   %-6s %32s\n", qPrintable(phrase), hits, inClick, fromButton,
                    idle, fromButton <= kGoalMs ? "met" : "MISSED", qPrintable(stopped));
    }
    std::printf("goal: the window held at most %.0f ms on every phrase: %s\n", kGoalMs, met ? "met" : "MISSED");
    searchDataset().shutdown();
    return 0;
}
