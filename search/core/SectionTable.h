#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

struct sqlite3;

/// The section (`status`) of every row in the id range of the file, one byte an id, from `fold_status`:
/// what a text search answered by the index alone needs to keep its pages to the chosen sections,
/// read in one go instead of the rows of the titles. A byte is the section, 1 to 3, or 0 for a row of
/// none of them and for an id with no row.
///   SectionTable sections;  sections.load(db, 1, 100000);
///   sections.inSections({4, 5, 6}, {1, 1, 1})  #=> those of the three in section 1
class SectionTable {
public:
    /// Reads the table; false when the build did not write it (the caller then asks the titles). Throws
    /// DamagedIndex when a part does not check or the parts do not cover the range byte for byte, and
    /// SearchError when it cannot be read.
    bool load(sqlite3 *db, qint64 minId, qint64 maxId);
    void clear();

    /// Those of the ascending ids whose section is one of the given values.
    std::vector<qint64> inSections(const std::vector<qint64> &ids, const std::vector<int> &status) const;

    /// The most ids one part of the table holds, as the index tool writes it.
    static constexpr qint64 kPart = 1 << 20;

private:
    bool m_loaded = false;
    qint64 m_minId = 0;
    std::string m_sections;
};
