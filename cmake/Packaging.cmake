# Install rules and the Debian package (cpack -G DEB in the build folder).
#
# The package holds the installed layout under /opt/karvenik (program/ with the program, the index
# tool and the document tree, DB/, Report/), a launcher /usr/bin/karvenik that starts the program
# from program/, /usr/bin/karvenik-db for rebuilding the search database, the desktop entry and the
# application icon.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    # The destinations below already carry their place in the file system (opt/, usr/), so that
    # "cmake --install" and the package put the same files in the same places.
    set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Install prefix" FORCE)
endif()

set(KARVENIK_INSTALL_ROOT "opt/karvenik")

# The program and the index tool, installed by their targets so that they are stripped and no build-tree
# search path goes with them.
install(TARGETS karvenik karvenik-db RUNTIME DESTINATION "${KARVENIK_INSTALL_ROOT}/program")
# Everything else of the built layout: the document tree, the search database, the print templates.
install(
    DIRECTORY "${KARVENIK_ROOT}/"
    DESTINATION "${KARVENIK_INSTALL_ROOT}"
    USE_SOURCE_PERMISSIONS
    REGEX "/program/karvenik(-db)?$" EXCLUDE)

install(PROGRAMS "${CMAKE_SOURCE_DIR}/packaging/karvenik" "${CMAKE_SOURCE_DIR}/packaging/karvenik-db"
        DESTINATION usr/bin)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/karvenik.desktop" DESTINATION usr/share/applications)
# The icon is the one painted for the window (":/app/karvenik.png"), 256 pixels square.
install(FILES "${CMAKE_BINARY_DIR}/artwork/app/karvenik.png" DESTINATION usr/share/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "karvenik")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Karvenik developers <karvenik@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop reference of labour legislation (Azerbaijani)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The Labour Code, the decisions of the Cabinet of Ministers and other normative documents on three "
    "section screens, a viewer that previews, prints and finds in a page, a search over titles and texts, "
    "and a payroll calculator with a printable form.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Libraries the program links are found by dpkg-shlibdeps; what Qt loads at run time is named here:
# the SQLite driver of the search, WebEngine's helper process, and the fonts the designs fall back to.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6webenginecore6-bin, fonts-dejavu-core, fonts-liberation2")
include(CPack)
