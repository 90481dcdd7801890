#pragma once

#include <QString>
#include <stdexcept>

/// An error the program raises for the application's general error report to show.
class KarvenikError : public std::runtime_error {
public:
    explicit KarvenikError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
