#pragma once
// A disk that fills up or fails, for the tests of what the program does then: while a plan is armed,
// the system calls that write, sync, close and rename files inside one folder fail as the plan says,
// for the program's own code and for Qt's alike. Nothing of the program changes for it: the calls are
// taken over in the test executable itself (WriteFaults.cpp, linked into it as an object), which finds
// the real ones behind it. Linux only.
//
//   WriteFaults::arm(dir, {WriteFaults::Call::Write, ENOSPC, 4096});  // the disk takes 4096 more bytes
//   ... export into dir ...
//   WriteFaults::disarm();

namespace WriteFaults {

enum class Call {
    Write,  ///< write and pwrite: the first `afterBytes` bytes, counted over every file in the folder, go
            ///< through; the write that crosses them is cut short there, the next ones fail
    Sync,   ///< fsync and fdatasync fail
    Close,  ///< close closes and then reports the error, as a network file system does
    Rename, ///< rename onto a name in the folder fails
};

struct Plan {
    Call call = Call::Write;
    int error = 0;       ///< the errno the call fails with
    long afterBytes = 0; ///< for Write only
};

/// Whether this executable really takes the calls over (false where the system does not let it).
bool available();
/// Arms the plan for files in `folder` (an absolute path without a trailing separator).
void arm(const char *folder, Plan plan);
void disarm();
/// How many calls failed or were cut short since the plan was armed.
int hits();

} // namespace WriteFaults
