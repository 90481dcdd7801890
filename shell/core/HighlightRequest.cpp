/*
 * Holds a single phrase, so a new request replaces one not yet taken, and taking it leaves an
 * empty string.
 */
#include "shell/core/HighlightRequest.h"

#include <utility>

namespace {

QString &pending() {
    static QString phrase;
    return phrase;
}

} // namespace

void RequestHighlight(const QString &phrase) {
    pending() = phrase;
}

QString TakeHighlightRequest() {
    return std::exchange(pending(), QString());
}
