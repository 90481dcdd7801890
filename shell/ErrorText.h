#pragma once

#include <QString>

/// The text of the error being handled, as the general error report shows it: a KarvenikError's own
/// message, another exception's what(), "Naməlum xəta" for anything else. Only inside a catch block.
///   try { throw KarvenikError(u"Çap alınmadı"_s); } catch (...) { CurrentErrorText(); } #=> "Çap alınmadı"
QString CurrentErrorText();
