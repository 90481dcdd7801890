#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

/// A zip archive whose entries are stored without compression, as the OpenDocument container wants
/// its first entry ("mimetype") and as is plenty for one page of text and a JPEG.
///   ZipStore zip;
///   zip.add("mimetype", "application/vnd.oasis.opendocument.text");
///   zip.add("content.xml", xml);
///   QByteArray bytes = zip.finish();   // a file every unzip opens
class ZipStore {
public:
    void add(const QString &name, const QByteArray &data);
    QByteArray finish() const;

    /// The CRC-32 zip uses (polynomial 0xEDB88320).
    ///   Crc32("123456789") #=> 0xCBF43926
    static quint32 Crc32(const QByteArray &data);

private:
    struct Entry {
        QByteArray name;
        QByteArray data;
    };
    std::vector<Entry> m_entries;
};
