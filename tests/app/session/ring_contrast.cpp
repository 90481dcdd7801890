// Measures the focus ring on screenshots of the focus session: finds the ring round the focused control
// in AFTER (its navy line, within a few pixels of the control's place as the screen reader gives it) and
// prints its contrast with what it covers and with the pixels next to it, as tst_focusorder measures it
// inside the program. What the ring covers is read from BEFORE, the screen before the key, and from
// OPENING, the window as it opened, whichever shows the pixel unfocused: the ring of the control before
// may lie where this one's does.
//   karvenik_session_ringcontrast AFTER.png X Y WIDTH HEIGHT BEFORE.png [OPENING.png]
//     #=> "ring 53x53 at 282,112: against what it covers 10.8:1, against the pixels next to it 10.8:1"
//   Exit code 1 when no ring is found round the control, 2 for a wrong command line.
#include "shell/FocusRing.h"
#include "tests/common/RingContrast.h"

#include <QImage>
#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 7 && argc != 8) {
        std::fputs("usage: karvenik_session_ringcontrast AFTER.png X Y WIDTH HEIGHT BEFORE.png [OPENING.png]\n",
                   stderr);
        return 2;
    }
    const QImage after(QString::fromLocal8Bit(argv[1]));
    const QImage before(QString::fromLocal8Bit(argv[6]));
    const QImage opening = argc == 8 ? QImage(QString::fromLocal8Bit(argv[7])) : before;
    if (after.isNull() || before.size() != after.size() || opening.size() != after.size()) {
        std::fputs("the screenshots cannot be read or differ in size\n", stderr);
        return 2;
    }
    const QRect control(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
    const FocusRingLook &look = FocusRing::look();
    // The ring lies at most its width outside the control, whose place the screen reader may give short
    // (for a check box or a radio button, the box and its caption only); its line is drawn in exactly one
    // colour, which the artwork may have too, though not both before the key and when the window opened.
    const int reach = look.width() + 64;
    const QRect around = control.adjusted(-reach, -reach, reach, reach);
    QRect ring;
    for (int y = std::max(0, around.top()); y <= std::min(after.height() - 1, around.bottom()); ++y) {
        for (int x = std::max(0, around.left()); x <= std::min(after.width() - 1, around.right()); ++x) {
            if (after.pixelColor(x, y) == look.line &&
                (before.pixelColor(x, y) != look.line || opening.pixelColor(x, y) != look.line)) {
                ring |= QRect(x, y, 1, 1);
            }
        }
    }
    if (ring.width() <= 2 * look.width() || ring.height() <= 2 * look.width()) {
        std::printf("no ring round %d,%d %dx%d\n", control.x(), control.y(), control.width(), control.height());
        return 1;
    }
    // Each pixel unfocused as BEFORE or OPENING shows it, whichever differs more from the ring.
    QImage unfocused = before.convertToFormat(QImage::Format_RGB32);
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        for (int x = ring.left(); x <= ring.right(); ++x) {
            const QColor ringPixel = after.pixelColor(x, y);
            if (RingContrast::ratio(ringPixel, opening.pixelColor(x, y)) >
                RingContrast::ratio(ringPixel, before.pixelColor(x, y))) {
                unfocused.setPixelColor(x, y, opening.pixelColor(x, y));
            }
        }
    }
    const RingContrast::Figures f = RingContrast::measure(after, unfocused, ring, look.width());
    std::printf("ring %dx%d at %d,%d: against what it covers %.1f:1, against the pixels next to it %.1f:1\n",
                ring.width(), ring.height(), ring.x(), ring.y(), f.covered, f.adjacent);
    return 0;
}
