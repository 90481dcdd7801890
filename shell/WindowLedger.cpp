/*
 * Keeps two tallies for each class name in one process-wide record, which the Entry members of
 * windows feed from their constructors and destructors.
 */
#include "shell/WindowLedger.h"

namespace {

struct Counts {
    QHash<QString, int> created;
    QHash<QString, int> destroyed;
};

Counts &counts() {
    static Counts c;
    return c;
}

} // namespace

void WindowLedger::created(const QString &className) {
    ++counts().created[className];
}

void WindowLedger::destroyed(const QString &className) {
    ++counts().destroyed[className];
}

int WindowLedger::createdCount(const QString &className) {
    // value() gives 0 for a name never counted and, unlike operator[], adds no row for it.
    return counts().created.value(className);
}

int WindowLedger::destroyedCount(const QString &className) {
    return counts().destroyed.value(className);
}

int WindowLedger::alive(const QString &className) {
    return createdCount(className) - destroyedCount(className);
}

// Call this while no Entry lives: one made before the reset and destroyed after it makes alive()
// give -1.
void WindowLedger::reset() {
    counts() = Counts{};
}
