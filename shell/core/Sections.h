#pragma once

#include <QHashFunctions>
#include <QLatin1String>
#include <QStringView>
#include <optional>
#include <span>

/// The collection's three sections. This is the one definition of them: the document kinds, the
/// search's sections, the section screens, the catalogue and the index build all derive from it. The
/// numbers are the search database's `status` values and the first three document kinds.
enum class Section : int {
    LabourCode = 1,
    CabinetDecisions = 2,
    OtherDocuments = 3,
};

inline size_t qHash(Section section, size_t seed = 0) noexcept {
    return ::qHash(int(section), seed);
}

/// What the program knows of a section besides its number.
struct SectionFacts {
    Section section;
    QLatin1String folder; ///< its folder in the document tree, beside the others: "EM", "NK", "DNDS"
    QStringView name;     ///< its name, shown ahead of a search hit's title and read by a screen reader
};

namespace Sections {

/// The three sections, in the order of their numbers.
std::span<const SectionFacts> all();

/// The facts of one section:
///   Sections::of(Section::CabinetDecisions).folder  #=> "NK"
const SectionFacts &of(Section section);

/// The section a number stands for, as the database's `status` and the command line write it:
///   Sections::fromNumber(3)  #=> Section::OtherDocuments
///   Sections::fromNumber(4)  #=> no section
std::optional<Section> fromNumber(int number);

/// The section whose folder this is, in any case of its letters (a tree copied from Windows may
/// spell them as it likes):
///   Sections::fromFolder(u"nk")  #=> Section::CabinetDecisions
///   Sections::fromFolder(u"img") #=> no section
std::optional<Section> fromFolder(QStringView folder);

} // namespace Sections
