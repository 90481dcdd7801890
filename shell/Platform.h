#pragma once

/// The few calls that differ between operating systems live in Platform.cpp.

/// True when the process runs with the system administrator's user id (root on Unix). Qt WebEngine
/// refuses to start its sandbox there, so the sandbox is turned off in that case only.
bool RunningAsRoot();

/// Turns Qt WebEngine's sandbox off when running as root; must run before the application object.
void PrepareWebEngineEnvironment();
