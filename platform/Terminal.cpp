/*
 * Asks the C library about the descriptor behind the stream.
 */
#include "platform/Terminal.h"

#if defined(_WIN32)
#include <io.h>
bool IsTerminal(std::FILE *stream) {
    return _isatty(_fileno(stream)) != 0;
}
#else
#include <unistd.h>
bool IsTerminal(std::FILE *stream) {
    return isatty(fileno(stream)) != 0;
}
#endif
