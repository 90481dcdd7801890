#pragma once

#include <QIcon>

/// The preview toolbar's pictures.
enum class PreviewIcon { Print, PageSetup, Export, ZoomOut, ZoomIn, FitWidth, WholePage, Close };

/// The preview toolbar's icons, drawn here as one family at whatever size the toolbar asks for: the same
/// dark outline and blue marks, each filling its box, sharp at every pixel ratio, grey when disabled.
/// They are drawn rather than taken from the desktop's theme, which may lack some of them (the width fit
/// has no name in most themes) and would then mix two families on one toolbar.
///   DrawnPreviewIcon(PreviewIcon::ZoomIn).pixmap(24)   // a magnifier with a plus
QIcon DrawnPreviewIcon(PreviewIcon icon);
