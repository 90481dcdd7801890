# The hardening Debian builds its packages with, as dpkg-buildflags gives it on Debian 12 with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all: a strong stack protector, fortified C library calls, format
# strings checked, position-independent executables, and full RELRO with every symbol bound at start.
# Only the optimised builds of GCC and Clang on Linux: _FORTIFY_SOURCE needs optimisation, and the
# sanitizer and fuzzing builds have their own instrumentation. The package test checks the result.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    # -U first: some compilers define _FORTIFY_SOURCE themselves, and a second definition would warn.
    add_compile_options("$<${optimised}:-fstack-protector-strong;-Wformat;-Werror=format-security>"
                        "$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    add_link_options("$<${optimised}:LINKER:-z,relro;LINKER:-z,now>")
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
