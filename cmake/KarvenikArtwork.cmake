# karvenik_artwork(<target> SET <set> [PRINT_RESOLUTION] FILES <file names...>)
#
# Paints the pictures of one artwork set with tools/artwork (karvenik-art <set> <dir>) at build time,
# each also at twice its size as <name>@2x.<suffix> for screens with two device pixels to a pixel, and
# embeds them all as Qt resources under :/<set>/ in the static library <target>. A set painted at
# print resolution (PRINT_RESOLUTION) is sharper than any screen already and is painted once.
function(karvenik_artwork target)
    cmake_parse_arguments(A "PRINT_RESOLUTION" "SET" "FILES" ${ARGN})
    set(dir "${CMAKE_BINARY_DIR}/artwork/${A_SET}")
    set(outputs "")
    foreach(f IN LISTS A_FILES)
        list(APPEND outputs "${dir}/${f}")
        if(NOT A_PRINT_RESOLUTION)
            string(REGEX REPLACE "^(.*)(\\.[^.]+)$" "\\1@2x\\2" f2x "${f}")
            list(APPEND outputs "${dir}/${f2x}")
        endif()
    endforeach()
    set(twice "")
    if(NOT A_PRINT_RESOLUTION)
        set(twice COMMAND ${CMAKE_COMMAND} -E env ${KARVENIK_BUILD_TOOL_ENV} QT_QPA_PLATFORM=offscreen
                          $<TARGET_FILE:karvenik-art> --scale 2
                          ${A_SET} "${dir}")
    endif()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
        COMMAND ${CMAKE_COMMAND} -E env ${KARVENIK_BUILD_TOOL_ENV} QT_QPA_PLATFORM=offscreen $<TARGET_FILE:karvenik-art>
                ${A_SET} "${dir}"
        ${twice}
        DEPENDS karvenik-art
        COMMENT "Painting artwork set ${A_SET}"
        VERBATIM)
    add_library(${target} STATIC)
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    qt_add_resources(${target} "${target}_rc" PREFIX "/${A_SET}" BASE "${dir}" FILES ${outputs})
endfunction()
