/*
 * Puts AzerbaijaniLike in the place of SQLite's own `like` on one connection. The guard is
 * registered as the function's user data and comes back with each call, so it must live as long as
 * the connection can run statements. A call asks the guard first, then settles NULL operands and
 * the escape, and only then matches.
 */
#include "search/core/SqlFunctions.h"

#include "search/core/AzerbaijaniLike.h"
#include "search/core/ReadGuard.h"
#include "search/core/SearchTypes.h"
#include "text/AzerbaijaniFold.h"

#include <sqlite3.h>
#include <string_view>

namespace {

// A text of the matcher's view of a SQLite value; null values never match.
std::string_view textOf(sqlite3_value *value) {
    // The text is asked for before its length, because this call may convert the value to UTF-8
    // and so change the byte count.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

void likeFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (auto *guard = static_cast<ReadGuard *>(sqlite3_user_data(context)); guard && guard->stopRequested()) {
        sqlite3_result_error_code(context, SQLITE_INTERRUPT);
        return;
    }
    // like(pattern, text [, escape]) is what "text LIKE pattern [ESCAPE escape]" calls.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            return; // NULL, as LIKE gives for a NULL operand
        }
    }
    std::optional<char32_t> escape;
    if (argc == 3) {
        const std::string_view e = textOf(argv[2]);
        // One character, not one byte: "ş" takes two bytes and passes, while "ab" is refused
        // because its first character covers only one of two.
        if (e.empty() || size_t(ReadUtf8Char(e).length) != e.size()) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = ReadUtf8Char(e).value;
    }
    sqlite3_result_int(context, AzerbaijaniLike(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

} // namespace

void RegisterAzerbaijaniLike(sqlite3 *db, ReadGuard *guard) {
    // SQLite tells functions apart by name and number of arguments; with only the first form
    // registered, LIKE with ESCAPE would still use the built-in one.
    for (int arguments : {2, 3}) {
        if (sqlite3_create_function_v2(db, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       guard, likeFunction, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw SearchError(QString::fromUtf8(sqlite3_errmsg(db)));
        }
    }
}
