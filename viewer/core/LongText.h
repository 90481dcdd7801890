#pragma once

#include <QString>

/// Long texts shown to the user, such as the addresses a page may link to, which may be of any length.
namespace LongText {

/// `text` as it is when it has at most `limit` characters; otherwise its first and last `keptAtEachEnd`
/// characters around " … ". Each caller picks both: the question before the system's browser keeps the
/// cut text within its limit, the program's own pages keep half the limit at each end.
///   LongText::cutInMiddle(u"abcdefghijk"_s, 10, 3) #=> "abc … ijk"
///   LongText::cutInMiddle(u"abcdefghij"_s, 10, 3)  #=> "abcdefghij"
QString cutInMiddle(const QString &text, int limit, int keptAtEachEnd);

} // namespace LongText
