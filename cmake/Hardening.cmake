# The fault tests and the release: included once from the root CMakeLists.txt after every subsystem.
if(KARVENIK_BUILD_TESTS AND EXISTS "${CMAKE_SOURCE_DIR}/tests/hardening/CMakeLists.txt")
    add_subdirectory("${CMAKE_SOURCE_DIR}/tests/hardening" "${CMAKE_BINARY_DIR}/tests/hardening")
endif()
include(Packaging)
