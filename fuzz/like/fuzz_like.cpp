// libFuzzer entry: the search's LIKE matchers against the reference matcher.
#include "fuzz/like/LikeCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string fault = CheckLikeInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "like: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
