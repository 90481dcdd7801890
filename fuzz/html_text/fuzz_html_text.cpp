// libFuzzer entry: the index tool's HTML-to-text step on any bytes.
#include "fuzz/html_text/HtmlTextCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string fault = CheckHtmlTextInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "html_text: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
