# The check libraries of the fuzz targets, shared by the fuzz project and the test suite: each includer
# has already added the libraries they check (text, search/core, search/index, report). Sets
# KARVENIK_FUZZ_TARGETS to the targets defined.
set(_fuzz "${KARVENIK_SOURCE}/fuzz")
set(KARVENIK_FUZZ_TARGETS like html_text report_template)

find_package(SQLite3 REQUIRED)
add_library(karvenik_fuzzcheck_like STATIC "${_fuzz}/like/LikeCheck.h" "${_fuzz}/like/LikeCheck.cpp"
                                           "${_fuzz}/like/ReferenceLike.h" "${_fuzz}/like/ReferenceLike.cpp")
target_include_directories(karvenik_fuzzcheck_like PUBLIC "${_fuzz}/like")
target_link_libraries(karvenik_fuzzcheck_like PUBLIC karvenik_search_core SQLite::SQLite3)

add_library(karvenik_fuzzcheck_html_text STATIC "${_fuzz}/html_text/HtmlTextCheck.h"
                                                "${_fuzz}/html_text/HtmlTextCheck.cpp")
target_include_directories(karvenik_fuzzcheck_html_text PUBLIC "${_fuzz}/html_text")
target_link_libraries(karvenik_fuzzcheck_html_text PUBLIC karvenik_search_index)

add_library(karvenik_fuzzcheck_report_template STATIC "${_fuzz}/report_template/TemplateCheck.h"
                                                      "${_fuzz}/report_template/TemplateCheck.cpp")
target_include_directories(karvenik_fuzzcheck_report_template PUBLIC "${_fuzz}/report_template")
target_link_libraries(karvenik_fuzzcheck_report_template PUBLIC karvenik_report Qt6::Gui)
target_compile_definitions(karvenik_fuzzcheck_report_template
                           PRIVATE KARVENIK_FUZZ_PICTURES="${_fuzz}/report_template/pictures")
