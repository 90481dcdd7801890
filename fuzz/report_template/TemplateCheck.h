#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Checks the printout's template reader on one fuzz input, as the bytes of a picture (its completeness
/// check) and of a template whose pictures are looked up in fuzz/report_template/pictures: a refused template leaves an
/// empty report and says why; a read one keeps the reader's bounds (objects, texts, page and frame sizes), reads the
/// same twice, and can be filled and painted. Needs a QGuiApplication. Returns an empty text when all holds, else what
/// failed.
std::string CheckTemplateInput(const uint8_t *data, size_t size);
