#pragma once

class QWidget;

/// Gives a screen reader's name to the few controls inside Qt's own widgets that Qt leaves without
/// one: the clear button of an edit box (the viewer's find box) and the zoom and page number boxes of
/// the print preview. Called where such a window is made, once its controls are there; a control that
/// has a name keeps it.
///   QPrintPreviewDialog dialog(&printer); QtControlNames::nameControls(&dialog);
///       #=> its zoom box is "Miqyas", its page number box "Səhifə nömrəsi"
namespace QtControlNames {

/// Names the unnamed controls of those kinds inside `window`.
void nameControls(QWidget *window);

} // namespace QtControlNames
