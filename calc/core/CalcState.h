#pragma once

#include <QString>

/// What the calculator keeps of its last calculation, outside any window, so that it outlives the
/// window and the printout can read it. Every run of the program starts from the values below.
struct CalcState {
    bool CalcDone = false;     ///< the last calculation passed all its checks
    QString PrivilegeArticles; ///< the article list of the last successful calculation
};

/// The one calculator state of the process.
///   calcState().CalcDone #=> false until a calculation succeeds
CalcState &calcState();
