// Section screens: opening a screen (create, lay out, first paint, destroy) and the background reset
// that runs on every mouse move over a neutral surface, each against a baseline measured in the same
// run: a bare window of the same size with the same background picture, and one label's look change.
//
//   bench_sectionscreens            quick run (a few seconds)
//   bench_sectionscreens --long     ten times the repetitions
#include "bench/common/BenchStats.h"
#include "catalogue/PMenu1.h"
#include "catalogue/PMenu2.h"
#include "catalogue/PMenu3.h"
#include "shell/DesignLook.h"
#include "shell/KarvenikApplication.h"
#include "shell/core/NavState.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Median time of one run of `work`, in microseconds.
double medianMicroseconds(int runs, const std::function<void()> &work) {
    return Bench::MedianMs(runs, work) * 1000;
}

template <typename Screen> void openScreen() {
    Screen screen;
    screen.show();
    screen.grab(); // lays out and paints every child once
}

void openBareWindow() {
    QWidget window;
    window.setFixedSize(1018, 718);
    auto *picture = new QLabel(&window);
    picture->setGeometry(0, 0, 1018, 718);
    picture->setPixmap(QPixmap(QStringLiteral(":/catalogue/menu2.jpg")));
    window.show();
    window.grab();
}

void report(const char *what, double us, double baselineUs) {
    Bench::PrintRatio(what, us, baselineUs, "us");
}

} // namespace

int main(int argc, char **argv) {
    KarvenikApplication app(argc, argv);
    const bool longRun = app.arguments().contains(QStringLiteral("--long"));
    const int opens = longRun ? 200 : 20;
    const int moves = longRun ? 20000 : 2000;
    navState().SelectedGroup = 1;

    openBareWindow(); // warm the picture cache and the fonts for both sides
    openScreen<TFMenu2>();
    const double bare = medianMicroseconds(opens, openBareWindow);
    report("open TFMenu1 (15 titles)", medianMicroseconds(opens, openScreen<TFMenu1>), bare);
    report("open TFMenu2 (28 titles)", medianMicroseconds(opens, openScreen<TFMenu2>), bare);
    report("open TFMenu3 (4 groups, 13 titles)", medianMicroseconds(opens, openScreen<TFMenu3>), bare);

    // Background reset on the largest list: once with every look already at rest (the common case of
    // a pointer moving over the picture), once right after a title took its hover look.
    TFMenu2 screen;
    screen.show();
    auto *picture = screen.findChild<QLabel *>(QStringLiteral("Image1"));
    auto *title = screen.findChild<QLabel *>(QStringLiteral("Label28"));
    auto *label = new QLabel(QStringLiteral("baseline"), &screen);
    bool flip = false;
    const double lookChange = medianMicroseconds(
        moves, [&] { SetTextColour(label, (flip = !flip) ? Colours::Black : DesignColour(13015971)); });
    report("background reset, all at rest",
           medianMicroseconds(moves, [&] { QMetaObject::invokeMethod(picture, "mouseMoved", Qt::DirectConnection); }),
           lookChange);
    report("background reset after a title hover",
           medianMicroseconds(moves,
                              [&] {
                                  QMetaObject::invokeMethod(title, "mouseMoved", Qt::DirectConnection);
                                  QMetaObject::invokeMethod(picture, "mouseMoved", Qt::DirectConnection);
                              }),
           lookChange);
    return 0;
}
