#pragma once

/// Which of its tool icons the main window shows. The shipped layout hides the calculator's, so the
/// calculator is built but cannot be reached; a publisher's build configured with
/// -DKARVENIK_SHOW_CALCULATOR=ON shows it where the main window's design places it.
struct MainWindowLayout {
    bool calculatorIcon = false;
};

/// The layout the build was configured with: the composition that makes the main window (the
/// program's main.cpp) is compiled with KARVENIK_SHOW_CALCULATOR set to 0 or 1.
///   cmake -DKARVENIK_SHOW_CALCULATOR=ON ...   #=> ConfiguredMainWindowLayout().calculatorIcon == true
inline MainWindowLayout ConfiguredMainWindowLayout() {
#if defined(KARVENIK_SHOW_CALCULATOR) && KARVENIK_SHOW_CALCULATOR
    return MainWindowLayout{true};
#else
    return MainWindowLayout{false};
#endif
}
