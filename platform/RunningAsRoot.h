#pragma once

/// True when the process runs with the system administrator's user id (root on Unix). Qt WebEngine
/// refuses to start its sandbox there, so the sandbox is turned off in that case only.
bool RunningAsRoot();
