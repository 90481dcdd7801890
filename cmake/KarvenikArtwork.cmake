# karvenik_artwork(<target> SET <set> FILES <file names...>)
#
# Paints the pictures of one artwork set with tools/artwork (karvenik-art <set> <dir>) at build time
# and embeds them as Qt resources under :/<set>/ in the static library <target>.
function(karvenik_artwork target)
    cmake_parse_arguments(A "" "SET" "FILES" ${ARGN})
    set(dir "${CMAKE_BINARY_DIR}/artwork/${A_SET}")
    set(outputs "")
    foreach(f IN LISTS A_FILES)
        list(APPEND outputs "${dir}/${f}")
    endforeach()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:karvenik-art> ${A_SET} "${dir}"
        DEPENDS karvenik-art
        COMMENT "Painting artwork set ${A_SET}"
        VERBATIM)
    add_library(${target} STATIC)
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    qt_add_resources(${target} "${target}_rc" PREFIX "/${A_SET}" BASE "${dir}" FILES ${outputs})
endfunction()
