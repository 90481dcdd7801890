#pragma once

#include <QString>
#include <QUrl>

/// The question before a link opens in the system's browser, with what the user must judge to answer
/// it: the address as it will open, its host in ASCII (punycode) where the host's letters are not all
/// Latin (Cyrillic or Greek letters can spell a well-known name with other letters), and a user-name
/// part ahead of "@", which reads like a host but is not where the link leads.
///
///   LinkQuestion::shownHost(QUrl(u"http://xn--80ak6aa92e.com/"_s))  #=> "xn--80ak6aa92e.com"
///   LinkQuestion::shownHost(QUrl(u"https://xn--mkhm-tqa.az/"_s))    #=> "məhkəmə.az" (Azerbaijani is Latin)
///   LinkQuestion::text(QUrl(u"http://www.e-gov.az@127.0.0.1/"_s))
///       #=> "...\n\nhttp://www.e-gov.az@127.0.0.1/\n\nDiqqət: ... “www.e-gov.az” ... “127.0.0.1” ..."
namespace LinkQuestion {

/// True when `host` (as the user would read it) has a letter or digit outside the Latin script, so
/// that it is shown in ASCII.
bool needsAsciiHost(const QString &host);

/// The host as the question shows it: readable where all its letters are Latin, ASCII otherwise.
QString shownHost(const QUrl &url);

/// The address as the question shows it: the host as shownHost says, no password, no %-escapes for
/// letters, control and format characters replaced (they could hide the address's real end), at most
/// `limit` characters, cut in the middle with an ellipsis when longer.
QString shownAddress(const QUrl &url, int limit = 300);

/// The whole question.
QString text(const QUrl &url);

} // namespace LinkQuestion
