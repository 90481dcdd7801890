// The baseline of bench_startup: a bare Qt Widgets window of the main window's size. It prints the
// resident kB at its first paint and quits.
#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        if (m_painted) {
            return;
        }
        m_painted = true;
        QTimer::singleShot(0, [] {
            long kb = 0;
#if defined(Q_OS_LINUX)
            QFile status(QStringLiteral("/proc/self/status"));
            if (status.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : status.readAll().split('\n')) {
                    if (line.startsWith("VmRSS:")) {
                        kb = line.mid(6).trimmed().split(' ').value(0).toLong();
                    }
                }
            }
#endif
            std::printf("%ld\n", kb);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setFixedSize(1018, 718);
    window.show();
    return app.exec();
}
