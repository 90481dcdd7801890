#pragma once

#include <QtGlobal>

/// The bounds a template must keep. A file beyond them is refused with a message instead of
/// being laid out, so a damaged or hostile template can neither exhaust memory nor stall painting.
namespace ReportLimits {

inline constexpr qint64 MaxTemplateBytes = 1 << 20;
inline constexpr int MaxObjects = 256;
inline constexpr int MaxTextChars = 65536;
inline constexpr int MaxFontFamilies = 8;
inline constexpr int MaxFontFamilyChars = 64;
/// A field's caption and the page's title.
inline constexpr int MaxCaptionChars = 256;

/// Sheet sides and object places, in millimetres.
inline constexpr qreal MinPageMm = 10;
inline constexpr qreal MaxPageMm = 2000;
inline constexpr qreal MaxGapMm = 50;

inline constexpr qreal MinFontPoints = 1;
inline constexpr qreal MaxFontPoints = 400;
inline constexpr qreal MaxCharSpacingPx = 100;
inline constexpr qreal MaxLineSpacingPx = 200;

/// Background pictures.
inline constexpr qint64 MaxPictureBytes = 32 << 20;
inline constexpr int MaxPictureSide = 16384;
inline constexpr qint64 MaxPicturePixels = 64 * 1000 * 1000;

} // namespace ReportLimits
