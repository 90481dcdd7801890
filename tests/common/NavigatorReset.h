#pragma once
// What a test registers with the Navigator ends with the test.

#include "shell/Navigator.h"

/// When it goes, takes every opener and the section entry away, so that no registration of one test
/// opens a window in the next.
///   NavigatorReset registrations;
///   Navigator::setOpener(WindowKind::Viewer, [&](QWidget *) { ++opened; });
struct NavigatorReset {
    NavigatorReset() = default;
    NavigatorReset(const NavigatorReset &) = delete;
    NavigatorReset &operator=(const NavigatorReset &) = delete;
    ~NavigatorReset() {
        for (int kind = 0; kind < int(WindowKind::Count); ++kind) {
            Navigator::setOpener(WindowKind(kind), {});
        }
        Navigator::setSectionEntry({});
    }
};
