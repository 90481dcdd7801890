// karvenik-sampletree <file dir>: writes the sample document tree of the catalogue.
#include "tools/sampletree/SampleTree.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: karvenik-sampletree <file dir>\n");
        return 2;
    }
    const int pages = WriteSampleTree(args[1]);
    // Success gives at least 1, as the penalties page is counted, so a negative value can only
    // mean failure. The exit status keeps this case, 1, apart from wrong usage, 2.
    if (pages < 0) {
        std::fprintf(stderr, "karvenik-sampletree: cannot write the tree under %s\n", qPrintable(args[1]));
        return 1;
    }
    std::printf("%d sample pages written\n", pages);
    return 0;
}
