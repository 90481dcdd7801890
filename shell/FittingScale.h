#pragma once

/// Where the program's largest window would not fit wholly on the primary screen at the system's
/// scale (1.5 on a 1920 x 1080 screen: 1527 x 1077 device pixels and a title bar), makes the next
/// application object start at the scale that fits (FittingScale) and returns true; the caller then
/// makes the application object anew. Returns false where the windows fit as they are.
///   auto app = std::make_unique<KarvenikApplication>(argc, argv);
///   if (PrepareFittingScale()) { app.reset(); app = std::make_unique<KarvenikApplication>(argc, argv); }
bool PrepareFittingScale();
