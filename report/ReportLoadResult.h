#pragma once

#include <QString>

/// What became of loading a template.
struct ReportLoadResult {
    enum class Status {
        Loaded,  ///< the file existed and was read
        Missing, ///< there was no such file; the report is empty, which is not an error of the loader
        Invalid, ///< the file could not be used; `error` says why (Azerbaijani), the report is empty
    };
    Status status = Status::Missing;
    QString error;

    bool loaded() const { return status == Status::Loaded; }
};
