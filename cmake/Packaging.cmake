# Install rules and the Debian package (cpack -G DEB in a build folder).
#
#   /usr/lib/karvenik/              the installed layout the program expects, side by side:
#     program/karvenik, program/karvenik-db
#     collection -> /var/lib/karvenik/active    the collection package installed last (Debian's
#                                               alternatives keep the link; shell/core/ActiveCollection.h)
#     program/file -> /var/lib/karvenik/file    a tree the administrator keeps by hand,
#     DB -> /var/lib/karvenik/DB                and its search database, DB/base.db
#     sample -> /usr/share/karvenik/sample      the sample, shown when neither is there
#     Report -> /usr/share/karvenik/Report      the print templates and the form's picture
#   /var/lib/karvenik/              the administrator's tree and database, and the alternatives'
#                                   link. No file of the package lies there, so reinstalling,
#                                   upgrading and removing never touch them; purge removes them.
#   /usr/share/karvenik/sample/     the sample tree, its database and its manifest
#   /usr/bin/karvenik, karvenik-db  the launcher and the index tool
#   the desktop entry, the AppStream entry, the icons, the manual pages, /usr/share/doc/karvenik
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    # The destinations below carry their whole place in the file system (usr/, var/), so that
    # "cmake --install" and the package put the same files in the same places.
    set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Install prefix" FORCE)
endif()

set(KARVENIK_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(KARVENIK_PACKAGE_BUILD_DIR "${CMAKE_BINARY_DIR}/packaging")
set(KARVENIK_INSTALL_LIB "usr/lib/karvenik")
set(KARVENIK_INSTALL_SAMPLE "usr/share/karvenik/sample")
set(KARVENIK_INSTALL_DOC "usr/share/doc/karvenik")

# The newest changelog entry names the version the package carries.
file(STRINGS "${KARVENIK_PACKAGING_DIR}/debian/changelog" newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^karvenik \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog begins with \"${newest_entry}\"; "
                        "its newest entry must be version ${PROJECT_VERSION}")
endif()

# Made at build time: the manual pages and the changelog compressed as Debian wants them (no time
# stamp), and the icon in every size of the icon theme, painted by the artwork painter.
find_program(KARVENIK_GZIP gzip REQUIRED)
set(package_files "")
# The manual pages speak Azerbaijani, as the programs do (packaging/man/az, installed in man1); the
# English ones (packaging/man) are the en locale's.
foreach(language az en)
    if(language STREQUAL "az")
        set(source "${KARVENIK_PACKAGING_DIR}/man/az")
    else()
        set(source "${KARVENIK_PACKAGING_DIR}/man")
    endif()
    set(out "${KARVENIK_PACKAGE_BUILD_DIR}/man-${language}")
    foreach(page karvenik.1 karvenik-db.1)
        # The pages name the version.
        configure_file("${source}/${page}" "${out}/source/${page}" @ONLY)
        add_custom_command(
            OUTPUT "${out}/${page}.gz"
            COMMAND ${CMAKE_COMMAND} -E copy "${out}/source/${page}" "${out}/${page}"
            COMMAND ${KARVENIK_GZIP} -9nf "${out}/${page}"
            DEPENDS "${out}/source/${page}"
            VERBATIM)
        list(APPEND package_files "${out}/${page}.gz")
    endforeach()
endforeach()
add_custom_command(
    OUTPUT "${KARVENIK_PACKAGE_BUILD_DIR}/changelog.gz"
    COMMAND ${CMAKE_COMMAND} -E copy "${KARVENIK_PACKAGING_DIR}/debian/changelog" "${KARVENIK_PACKAGE_BUILD_DIR}/changelog"
    COMMAND ${KARVENIK_GZIP} -9nf "${KARVENIK_PACKAGE_BUILD_DIR}/changelog"
    DEPENDS "${KARVENIK_PACKAGING_DIR}/debian/changelog"
    VERBATIM)
list(APPEND package_files "${KARVENIK_PACKAGE_BUILD_DIR}/changelog.gz")
# The painter knows the sizes (tools/artwork/art_icons.cpp) and writes the theme's folders.
set(icon_dir "${KARVENIK_PACKAGE_BUILD_DIR}/icons")
add_custom_command(
    OUTPUT "${icon_dir}.stamp"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${icon_dir}"
    COMMAND ${CMAKE_COMMAND} -E env ${KARVENIK_BUILD_TOOL_ENV} QT_QPA_PLATFORM=offscreen $<TARGET_FILE:karvenik-art> icons
            "${icon_dir}"
    COMMAND ${CMAKE_COMMAND} -E touch "${icon_dir}.stamp"
    DEPENDS karvenik-art
    COMMENT "Painting the application icon in the icon theme's sizes"
    VERBATIM)
list(APPEND package_files "${icon_dir}.stamp")
# The sample's manifest, dated by the newest changelog entry, so that the same sources give the same
# package.
find_program(KARVENIK_PARSECHANGELOG dpkg-parsechangelog)
set(sample_date 0)
if(KARVENIK_PARSECHANGELOG)
    execute_process(COMMAND "${KARVENIK_PARSECHANGELOG}" -l "${KARVENIK_PACKAGING_DIR}/debian/changelog" -STimestamp
                    OUTPUT_VARIABLE sample_date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
add_custom_command(
    OUTPUT "${KARVENIK_PACKAGE_BUILD_DIR}/sample.manifest"
    COMMAND ${CMAKE_COMMAND} -E env ${KARVENIK_BUILD_TOOL_ENV} SOURCE_DATE_EPOCH=${sample_date}
            $<TARGET_FILE:karvenik-db> manifest --quiet --tree "${KARVENIK_PROGRAM_DIR}/file" --db "${KARVENIK_DB_DIR}/base.db"
            --name sample --edition "${PROJECT_VERSION}" --out "${KARVENIK_PACKAGE_BUILD_DIR}/sample.manifest"
    DEPENDS karvenik-db karvenik_search_db "${KARVENIK_SEARCH_DB_STAMP}" "${KARVENIK_PACKAGING_DIR}/debian/changelog"
    COMMENT "Writing the sample's manifest"
    VERBATIM)
list(APPEND package_files "${KARVENIK_PACKAGE_BUILD_DIR}/sample.manifest")
add_custom_target(karvenik_package_files ALL DEPENDS ${package_files})

# The program and the index tool, installed by their targets so that they are stripped and no
# build-tree search path goes with them. The print templates are the same on every architecture.
install(TARGETS karvenik karvenik-db RUNTIME DESTINATION "${KARVENIK_INSTALL_LIB}/program")
# A stripped program keeps the compilers' .comment notes; Debian's own strip removes them too.
if(CMAKE_OBJCOPY)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            foreach(program karvenik karvenik-db)
                execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KARVENIK_INSTALL_LIB}/program/\${program}\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endforeach()
        endif()")
endif()
install(DIRECTORY "${KARVENIK_REPORT_DIR}/" DESTINATION "usr/share/karvenik/Report")
install(DIRECTORY "${KARVENIK_PROGRAM_DIR}/file/" DESTINATION "${KARVENIK_INSTALL_SAMPLE}/file")
install(FILES "${KARVENIK_DB_DIR}/base.db" DESTINATION "${KARVENIK_INSTALL_SAMPLE}/DB")
install(FILES "${KARVENIK_PACKAGE_BUILD_DIR}/sample.manifest" DESTINATION "${KARVENIK_INSTALL_SAMPLE}" RENAME manifest)
# The layout's collection leads to the alternatives' link, its tree and database folder to
# /var/lib/karvenik, its sample to the package's, its Report folder to the templates; the index tool
# is on the PATH.
install(CODE [[
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(MAKE_DIRECTORY "${root}/usr/lib/karvenik/program" "${root}/usr/bin")
    file(CREATE_LINK "/var/lib/karvenik/file" "${root}/usr/lib/karvenik/program/file" SYMBOLIC)
    file(CREATE_LINK "/var/lib/karvenik/DB" "${root}/usr/lib/karvenik/DB" SYMBOLIC)
    file(CREATE_LINK "/var/lib/karvenik/active" "${root}/usr/lib/karvenik/collection" SYMBOLIC)
    file(CREATE_LINK "../../share/karvenik/sample" "${root}/usr/lib/karvenik/sample" SYMBOLIC)
    file(CREATE_LINK "../../share/karvenik/Report" "${root}/usr/lib/karvenik/Report" SYMBOLIC)
    file(CREATE_LINK "../lib/karvenik/program/karvenik-db" "${root}/usr/bin/karvenik-db" SYMBOLIC)
]])
install(PROGRAMS "${KARVENIK_PACKAGING_DIR}/karvenik" DESTINATION usr/bin)
install(FILES "${KARVENIK_PACKAGING_DIR}/karvenik.desktop" DESTINATION usr/share/applications)
install(FILES "${KARVENIK_PACKAGING_DIR}/org.oskavel.karvenik.metainfo.xml" DESTINATION usr/share/metainfo)
install(DIRECTORY "${icon_dir}/hicolor" DESTINATION usr/share/icons)
install(FILES "${KARVENIK_PACKAGE_BUILD_DIR}/man-az/karvenik.1.gz" "${KARVENIK_PACKAGE_BUILD_DIR}/man-az/karvenik-db.1.gz"
        DESTINATION usr/share/man/man1)
install(FILES "${KARVENIK_PACKAGE_BUILD_DIR}/man-en/karvenik.1.gz" "${KARVENIK_PACKAGE_BUILD_DIR}/man-en/karvenik-db.1.gz"
        DESTINATION usr/share/man/en/man1)
install(FILES "${KARVENIK_PACKAGING_DIR}/debian/copyright" "${KARVENIK_PACKAGE_BUILD_DIR}/changelog.gz"
              "${CMAKE_SOURCE_DIR}/README.md"
        DESTINATION "${KARVENIK_INSTALL_DOC}")

install(FILES "${KARVENIK_PACKAGING_DIR}/debian/lintian-overrides" DESTINATION usr/share/lintian/overrides
        RENAME karvenik)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "karvenik")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Karvenik developers <karvenik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop reference of labour legislation (Azerbaijani)")
# Debian's control file keeps the line breaks: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Karvenik shows the Labour Code, the decisions of the Cabinet of Ministers and\n"
    "other normative and directive documents on three section screens, with an\n"
    "Azerbaijani interface. A viewer previews, prints and finds in a document; a\n"
    "search finds documents by a phrase in their titles or texts.\n"
    "\n"
    "A publisher ships each edition of a collection as a package of its own, made\n"
    "with karvenik-db pack; the one installed last is shown, and removing it\n"
    "returns to the one before. A tree kept by hand in /var/lib/karvenik stays\n"
    "there through upgrades; without either, the package's sample is shown.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${KARVENIK_PACKAGING_DIR}/debian/postinst"
                                       "${KARVENIK_PACKAGING_DIR}/debian/postrm")
# The collections' packages name the virtual package karvenik-collection.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "karvenik-collection")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries the program links are found by dpkg-shlibdeps; what Qt loads at run time is named here:
# WebEngine's helper process, the TIFF writer of the printout's exports, and the fonts the windows,
# the printout and the pictures are drawn with. (The search links SQLite itself: dpkg-shlibdeps finds it.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, qt6-image-formats-plugins, fonts-dejavu-core, fonts-liberation2")
include(CPack)
