#pragma once

/// Registers every window of the program with the Navigator, so that each window can open the others
/// by kind. The program does it once at start-up; tests that walk through real windows do it too.
void RegisterProgramWindows();
