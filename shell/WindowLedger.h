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

    /// The count of one window: a member of the window, counted created with it and destroyed with it.
    ///   WindowLedger::Entry m_ledger{QStringLiteral("ReportPreview")};
    class Entry {
    public:
        explicit Entry(const QString &className) : m_className(className) { created(m_className); }
        ~Entry() { destroyed(m_className); }
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;
        const QString &className() const { return m_className; }

    private:
        QString m_className;
    };
};
