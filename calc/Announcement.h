#pragma once

#include <QWidget>

/// What a screen reader says of its own accord when the calculator has worked out a result, while the
/// focus stays where the user is typing: a notification, which a screen reader (Orca among them)
/// speaks whenever one appears, named by the sentence. It takes no room and draws nothing, so the
/// window looks as it did. (Qt 6.4 has no announcement event of its own, and a changed name or
/// description of the focused control reaches Orca as an object instead of its text.)
///   auto *announcement = new Announcement(u"ResultAnnouncement"_s, this);
///   announcement->announce(u"Hesablanmış əmək haqqı: 1500,00. ..."_s);
class Announcement : public QWidget {
    Q_OBJECT
public:
    Announcement(const QString &objectName, QWidget *parent);

    void announce(const QString &text);
    /// The last sentence announced.
    const QString &text() const { return m_text; }

private:
    QString m_text;
};
