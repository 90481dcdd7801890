/*
 * Holds one opener for each WindowKind and one section entry in a shared registry, and runs them
 * on request. Registration has to come first: an empty slot makes the call do nothing.
 */
#include "shell/Navigator.h"

#include <array>

namespace {

struct Registry {
    std::array<Navigator::Opener, size_t(WindowKind::Count)> openers;
    Navigator::SectionEntry sectionEntry;
};

Registry &registry() {
    // Built on first use, so it is ready however early a registration comes.
    static Registry r;
    return r;
}

} // namespace

void Navigator::setOpener(WindowKind kind, Opener opener) {
    registry().openers[size_t(kind)] = std::move(opener);
}

void Navigator::open(WindowKind kind, QWidget *opener) {
    // A copy: the window opened may register anew while this one runs.
    const Opener open = registry().openers[size_t(kind)];
    if (open) {
        open(opener);
    }
}

void Navigator::setSectionEntry(SectionEntry entry) {
    registry().sectionEntry = std::move(entry);
}

void Navigator::enterSection(Section section) {
    const SectionEntry entry = registry().sectionEntry;
    if (entry) {
        entry(section);
    }
}
