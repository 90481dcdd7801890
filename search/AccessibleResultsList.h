#pragma once

class ResultsGrid;

/// Makes the results list known to screen readers as a list of every row of the result, not only of
/// the twelve panels it paints: each row an item named by its title as one line, described by its
/// place ("3 / 34"), chosen while it is the current row, focused while the list has the focus too,
/// opened by the press action as a click on its title opens it. Idempotent.
void InstallAccessibleResultsList();

/// Tells screen readers which row the keyboard is on: the current row of `grid`, which has the focus.
void AnnounceCurrentRow(ResultsGrid *grid);
