# The check libraries of the fuzz targets, shared by the fuzz project and the test suite. Included
# with KARVENIK_SOURCE set to the repository root; a target whose code has not landed is left out.
# Sets KARVENIK_FUZZ_TARGETS to the targets defined.
set(KARVENIK_FUZZ_TARGETS "")
set(_fuzz "${KARVENIK_SOURCE}/fuzz")

# The core libraries, when the including project does not have them yet (the fuzz project).
if(NOT TARGET karvenik_catalogue_core)
    add_subdirectory("${KARVENIK_SOURCE}/catalogue/core" catalogue-core)
endif()
if(NOT TARGET karvenik_search_core AND EXISTS "${KARVENIK_SOURCE}/search/core/AzerbaijaniLike.h")
    add_subdirectory("${KARVENIK_SOURCE}/search/core" search-core)
endif()

if(TARGET karvenik_search_core)
    find_package(SQLite3 REQUIRED)
    add_library(karvenik_fuzzcheck_like STATIC "${_fuzz}/like/LikeCheck.h" "${_fuzz}/like/LikeCheck.cpp"
                                               "${_fuzz}/like/ReferenceLike.h" "${_fuzz}/like/ReferenceLike.cpp")
    target_include_directories(karvenik_fuzzcheck_like PUBLIC "${_fuzz}/like")
    target_link_libraries(karvenik_fuzzcheck_like PUBLIC karvenik_search_core SQLite::SQLite3)
    list(APPEND KARVENIK_FUZZ_TARGETS like)
endif()

if(TARGET karvenik_search_core)
    add_library(karvenik_fuzzcheck_html_text STATIC "${_fuzz}/html_text/HtmlTextCheck.h"
                                                    "${_fuzz}/html_text/HtmlTextCheck.cpp")
    target_include_directories(karvenik_fuzzcheck_html_text PUBLIC "${_fuzz}/html_text")
    target_link_libraries(karvenik_fuzzcheck_html_text PUBLIC karvenik_search_core)
    list(APPEND KARVENIK_FUZZ_TARGETS html_text)
endif()

if(NOT TARGET karvenik_report_core AND EXISTS "${KARVENIK_SOURCE}/calc/core/report/ReportTemplateReader.h")
    add_subdirectory("${KARVENIK_SOURCE}/calc/core/report" report-core)
endif()
if(TARGET karvenik_report_core)
    add_library(karvenik_fuzzcheck_report_template STATIC "${_fuzz}/report_template/TemplateCheck.h"
                                                          "${_fuzz}/report_template/TemplateCheck.cpp")
    target_include_directories(karvenik_fuzzcheck_report_template PUBLIC "${_fuzz}/report_template")
    target_link_libraries(karvenik_fuzzcheck_report_template PUBLIC karvenik_report_core Qt6::Gui)
    target_compile_definitions(karvenik_fuzzcheck_report_template
                               PRIVATE KARVENIK_FUZZ_PICTURES="${_fuzz}/report_template/pictures")
    list(APPEND KARVENIK_FUZZ_TARGETS report_template)
endif()
