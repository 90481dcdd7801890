#pragma once

#include <QChar>
#include <QString>

/// Case folding by Azerbaijani rules, one character for one, so positions stay where they were.
/// Dotted and dotless i are two letters: İ folds to i and I to ı. Every other letter takes its plain
/// lower case; ş, ç, ğ, ö, ü, ə and ı stay letters of their own and never meet s, c, g, o, u, e or i.
///
///   FoldAzerbaijani(u'I') #=> u'ı'     FoldAzerbaijani(u'İ') #=> u'i'     FoldAzerbaijani(u'Ş') #=> u'ş'
QChar FoldAzerbaijani(QChar c);

///   FoldAzerbaijani("İŞ və ISI") #=> "iş və ısı"
QString FoldAzerbaijani(const QString &text);
