/*
 * Holds one program-wide SectionEntries pointer, null until set, without owning it.
 */
#include "SectionEntries.h"

namespace {
SectionEntries *g_entries = nullptr;
}

SectionEntries *SectionEntries::instance() {
    return g_entries;
}

void SectionEntries::setInstance(SectionEntries *entries) {
    g_entries = entries;
}
