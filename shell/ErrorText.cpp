/*
 * Turns the exception being handled into text by rethrowing it and catching it by type.
 */
#include "shell/ErrorText.h"

#include "shell/KarvenikError.h"

#include <exception>

QString CurrentErrorText() {
    try {
        // With no exception in flight this calls std::terminate.
        throw;
    } catch (const KarvenikError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Naməlum xəta");
    }
}
