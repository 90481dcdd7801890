# karvenik_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI] [WEBENGINE] [TIMEOUT <s>])
#
# Registers one QtTest executable with CTest. GUI tests run on the offscreen platform; tests that start
# Qt WebEngine also get a private profile folder, and the engine's sandbox is turned off by the test
# process itself only when it runs as root (see RunningAsRoot()). In the sanitizer build each test runs
# through tests/hardening/lsan_tracer_retry.sh, which tells a crash of LeakSanitizer's own tracer from a
# failure of the test.
function(karvenik_add_test)
    cmake_parse_arguments(T "GUI;WEBENGINE" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    target_include_directories(${T_NAME} PRIVATE "${KARVENIK_SOURCE}")
    target_compile_definitions(${T_NAME} PRIVATE KARVENIK_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                                 KARVENIK_ROOT_DIR="${KARVENIK_ROOT}")
    if(KARVENIK_RERUN_ON_LSAN_TRACER_FAULT)
        add_test(NAME ${T_NAME} COMMAND "${CMAKE_SOURCE_DIR}/tests/hardening/lsan_tracer_retry.sh"
                                        $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    endif()
    set(env "LC_ALL=C.UTF-8" "QT_QPA_PLATFORM=offscreen" "QT_LOGGING_RULES=qt.qpa.*=false" ${KARVENIK_TEST_ENV})
    if(T_WEBENGINE)
        list(APPEND env "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --disable-background-networking")
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
    if(T_GUI OR T_WEBENGINE)
        set_property(TEST ${T_NAME} APPEND PROPERTY LABELS gui)
    else()
        set_property(TEST ${T_NAME} APPEND PROPERTY LABELS core)
    endif()
    if(T_WEBENGINE)
        set_property(TEST ${T_NAME} APPEND PROPERTY LABELS webengine)
    endif()
endfunction()
