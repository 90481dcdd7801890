// libFuzzer entry: the printout's template reader on any bytes.
#include "fuzz/report_template/TemplateCheck.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    // Painting text needs the font database of a GUI application; the offscreen platform has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string fault = CheckTemplateInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "report_template: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
