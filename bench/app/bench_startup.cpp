// Start-up: time from process start to the main window's first paint, and the memory then, against a
// bare Qt Widgets window of the same size (bench_bare_window, a program that links Qt Widgets only)
// started the same way in the same run.
//
//   bench_startup [runs]      prints medians for both and their ratio
//   bench_startup --child     (internal) one start of the main window, prints the resident kB at first paint
#include "app/pmyform.h"
#include "bench/common/BenchStats.h"
#include "shell/KarvenikApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

long residentKilobytes() {
#if defined(Q_OS_LINUX)
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) {
                return line.mid(6).trimmed().split(' ').value(0).toLong();
            }
        }
    }
#endif
    return 0;
}

// Reports the first paint of `window`, then quits.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window) { window->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, [] {
                std::printf("%ld\n", residentKilobytes());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

int child(int argc, char **argv) {
    KarvenikApplication app(argc, argv);
    TForm1 form;
    FirstPaint watch(&form);
    form.show();
    return app.exec();
}

struct Start {
    double ms;
    long rssKb;
};

Start startOnce(const QString &program, const QStringList &arguments) {
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(60000);
    const double ms = timer.nsecsElapsed() / 1e6;
    return {ms, process.readAllStandardOutput().trimmed().toLong()};
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 2 && qstrcmp(argv[1], "--child") == 0) {
        return child(argc, argv);
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QString self = QCoreApplication::applicationFilePath();
    const QString bareWindow = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window");
    std::vector<double> karvenik, bare;
    long karvenikRss = 0, bareRss = 0;
    startOnce(bareWindow, {}); // warm the file cache
    startOnce(self, {QStringLiteral("--child")});
    for (int i = 0; i < runs; ++i) {
        const Start b = startOnce(bareWindow, {});
        const Start k = startOnce(self, {QStringLiteral("--child")});
        bare.push_back(b.ms);
        karvenik.push_back(k.ms);
        bareRss = std::max(bareRss, b.rssKb);
        karvenikRss = std::max(karvenikRss, k.rssKb);
    }
    const double k = Bench::Median(karvenik), b = Bench::Median(bare);
    std::printf("start to first paint, median of %d: karvenik %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.3)\n",
                runs, k, b, b > 0 ? k / b : 0);
    std::printf("resident memory at first paint: karvenik %ld kB, bare window %ld kB, ratio %.2f\n", karvenikRss,
                bareRss, bareRss > 0 ? double(karvenikRss) / bareRss : 0);
    return 0;
}
