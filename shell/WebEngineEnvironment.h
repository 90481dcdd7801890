#pragma once

/// Turns Qt WebEngine's sandbox off when running as root (RunningAsRoot()); must run before the
/// application object.
void PrepareWebEngineEnvironment();
