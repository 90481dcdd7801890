/*
 * Keeps one constant table of the sections and answers lookups by section, number or folder from
 * it, with an empty optional for an unknown number or folder.
 */
#include "shell/core/Sections.h"

namespace {

constexpr SectionFacts kSections[] = {
    {Section::LabourCode, QLatin1String("EM"), u"Əmək Məcəlləsi"},
    {Section::CabinetDecisions, QLatin1String("NK"), u"Nazirlər Kabinetinin Qərarları"},
    {Section::OtherDocuments, QLatin1String("DNDS"), u"Digər Normativ və Direktiv Sənədlər"},
};

} // namespace

namespace Sections {

std::span<const SectionFacts> all() {
    return kSections;
}

const SectionFacts &of(Section section) {
    // Section 1 is at index 0, so the table's rows must stay in the order of the enum's numbers,
    // without gaps.
    return kSections[static_cast<int>(section) - 1];
}

std::optional<Section> fromNumber(int number) {
    for (const SectionFacts &s : kSections) {
        if (static_cast<int>(s.section) == number) {
            return s.section;
        }
    }
    return std::nullopt;
}

std::optional<Section> fromFolder(QStringView folder) {
    for (const SectionFacts &s : kSections) {
        if (folder.compare(s.folder, Qt::CaseInsensitive) == 0) {
            return s.section;
        }
    }
    return std::nullopt;
}

} // namespace Sections
