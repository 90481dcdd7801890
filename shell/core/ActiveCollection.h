#pragma once

#include "shell/core/CollectionManifest.h"

#include <QString>
#include <optional>

/// The collection the program shows: a document tree and its search database, taken together from
/// one place, found once at start-up and kept until the program ends. The installed layout offers
/// three places, tried in this order; the first that holds a tree (`file/`) and a database
/// (`DB/base.db`) is the one:
///   1. <layout>/collection: a link to /var/lib/karvenik/active, the link Debian's alternatives keep
///      on the collection package installed last (each installs its edition under
///      /usr/share/karvenik/collections/NAME/EDITION, with its manifest);
///   2. the layout's own program/file and DB/base.db: a tree the administrator copied and built by
///      hand (links to /var/lib/karvenik/file and /var/lib/karvenik/DB), and the build folder's
///      sample;
///   3. <layout>/sample: the sample the program's package ships, with its manifest.
/// The place is resolved to its real folder once, so that a switch of the link while the program
/// runs never gives it the tree of one edition and the database of another.
struct ActiveCollection {
    enum class Kind {
        Package, ///< a collection package's edition (place 1)
        Local,   ///< the layout's own tree and database (place 2)
        Sample,  ///< the program's sample (place 3)
        None,    ///< none of the three holds a tree and a database: the layout's own paths
    };
    Kind kind = Kind::None;
    QString appDir;                             ///< the folder the tree `file` lies in, with a trailing '/'
    QString tree;                               ///< the tree's folder
    QString database;                           ///< the search database file
    QString manifestFile;                       ///< empty when the place carries none
    std::optional<CollectionManifest> manifest; ///< its head, when it could be read
    QString manifestError;                      ///< why it could not be, when it could not

    /// One line naming the collection for --version and the About window.
    ///   "Kolleksiya: acme, nəşr 2024.06, 2024-06-01"
    QString describe() const;
};

/// The active collection of the layout whose program folder is `programDir` (the folder of the
/// program file). Reads only the file system's metadata and the manifest's head.
ActiveCollection ResolveCollection(const QString &programDir);

/// The running program's collection, resolved at the first call and kept.
const ActiveCollection &RunningCollection();
