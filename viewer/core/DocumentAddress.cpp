#include "viewer/core/DocumentAddress.h"

#include <QDir>

// Both directions go through Qt's own spelling of local file addresses, which knows drive letters and
// which characters of a path must be escaped.

QUrl DocumentAddress::fromPath(const QString &path) {
    QUrl url = QUrl::fromLocalFile(QDir::fromNativeSeparators(path));
    url.setScheme(QString::fromLatin1(Scheme));
    url.setHost(QString()); // a share's host cannot be carried; such a path finds no page
    return url;
}

QString DocumentAddress::toPath(const QUrl &url) {
    if (!isDocumentAddress(url) || !url.host().isEmpty()) {
        return {};
    }
    QUrl file = url;
    file.setScheme(QStringLiteral("file"));
    file.setQuery(QString());
    file.setFragment(QString());
    return file.toLocalFile();
}

bool DocumentAddress::isDocumentAddress(const QUrl &url) {
    return url.scheme().compare(QLatin1String(Scheme), Qt::CaseInsensitive) == 0;
}
