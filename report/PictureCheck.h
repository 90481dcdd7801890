#pragma once

#include <QByteArrayView>
#include <QString>

/// Whether the bytes of a picture hold the whole picture, before it is decoded. Qt's JPEG, GIF and BMP
/// readers draw what there is of a file that was cut short and fill the rest with grey without a
/// word, so the file's own structure is walked to its end mark: JPEG segments and scans to EOI, PNG
/// chunks to IEND, GIF blocks to the trailer, BMP pixel rows (or RLE codes) to the end of the bitmap.
/// Only these four formats are taken: of any other the program could not tell a whole file from a cut
/// one. `format` is the name QImageReader gives the content ("jpeg", "png", "gif", "bmp").
/// Returns an empty text for a whole picture, else why it is not one (Azerbaijani).
///   PictureDefect(bytesOfAWholeJpeg, "jpeg")           #=> ""
///   PictureDefect(bytesOfAWholeJpeg.chopped(100), "jpeg") #=> "fayl yarımçıq kəsilib"
///   PictureDefect(tiffBytes, "tiff")                   #=> "bu şəkil formatı qəbul edilmir ..."
QString PictureDefect(QByteArrayView bytes, QByteArrayView format);
