#pragma once

struct sqlite3;

/// Registers the Azerbaijani `like` (two- and three-argument forms, see AzerbaijaniLike.h) on a SQLite
/// connection, so that "text LIKE pattern" in its statements folds and matches as the search does.
/// Must come before any statement runs on the connection. Throws SearchError when the engine refuses.
///   RegisterAzerbaijaniLike(db);   // then: SELECT 'İŞÇİ' LIKE '%işç%'  #=> 1
void RegisterAzerbaijaniLike(sqlite3 *db);
