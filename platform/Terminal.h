#pragma once

#include <cstdio>

/// True when `stream` is an interactive terminal (a progress bar then redraws one line).
bool IsTerminal(std::FILE *stream);
