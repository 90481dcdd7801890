#pragma once

/// The zoom the viewer opens at: the zoom the last viewer of this run was left at, 100 % at the start.
/// Kept in memory only; the next run starts at 100 % again.
///
///   SessionZoom::remember(1.25);   SessionZoom::factor() #=> 1.25   (the next viewer opens at 125 %)
namespace SessionZoom {

double factor();
/// Keeps `factor` for the viewers that come after; factors outside the zoom steps are brought inside.
void remember(double factor);

} // namespace SessionZoom
