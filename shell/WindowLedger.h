#pragma once

#include <QHash>
#include <QString>

/// Counts the windows of each class created and destroyed in this process, so that tests can check
/// that every window opened is destroyed exactly once and by its opener.
class WindowLedger {
public:
    static void created(const QString &className);
    static void destroyed(const QString &className);
    static int createdCount(const QString &className);
    static int destroyedCount(const QString &className);
    /// Windows of that class alive right now.
    static int alive(const QString &className);
    static void reset();
};
