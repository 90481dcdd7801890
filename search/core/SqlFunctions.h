#pragma once

class ReadGuard;
struct sqlite3;

/// Registers the Azerbaijani `like` (two- and three-argument forms, see AzerbaijaniLike.h) on a SQLite
/// connection, so that "text LIKE pattern" in its statements folds and matches as the search does.
/// Must come before any statement runs on the connection. Throws SearchError when the engine refuses.
/// With `guard`, each match first asks whether the stop was asked, and ends the statement in
/// SQLITE_INTERRUPT if so: a match over a long text is one step of the engine, and many of them come
/// before its progress handler is called.
///   RegisterAzerbaijaniLike(db);   // then: SELECT 'İŞÇİ' LIKE '%işç%'  #=> 1
void RegisterAzerbaijaniLike(sqlite3 *db, ReadGuard *guard = nullptr);
