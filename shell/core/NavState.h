#pragma once

#include "shell/core/Sections.h"
#include "shell/core/TextCut.h"

#include <QString>
#include <QtGlobal>
#include <optional>

/// Document kinds: what the next document viewer is asked to show. The first three are a section's
/// page, numbered as their sections.
enum DocKindValue : qint16 {
    dkLabourCode = qint16(Section::LabourCode),
    dkCabinetDecision = qint16(Section::CabinetDecisions),
    dkOtherDocument = qint16(Section::OtherDocuments),
    dkSearchHit = 4,
    dkPenalties = 5,
};

/// The kind that opens a page of `section`:
///   DocKindOf(Section::CabinetDecisions)  #=> dkCabinetDecision
constexpr qint16 DocKindOf(Section section) {
    return qint16(section);
}

/// The section whose page a kind opens, or none for a search hit and the liability measures:
///   SectionOfDocKind(dkOtherDocument)  #=> Section::OtherDocuments
///   SectionOfDocKind(dkPenalties)      #=> no section
inline std::optional<Section> SectionOfDocKind(qint16 kind) {
    return Sections::fromNumber(kind);
}

/// The one process-wide record through which windows hand requests on. A screen writes its request,
/// then creates the next window, which reads it while it is being created. Nothing is ever saved.
struct NavState {
    qint16 DocKind = 0;        ///< kind of the document to open next (0: nothing requested yet)
    quint16 DocGroup = 0;      ///< group 1..4 of the Other documents screen; read only for dkOtherDocument
    qint16 DocNumber = 0;      ///< number of the document within its folder
    QString AppDir;            ///< folder of the running program file, with its trailing separator
    QString DocUrl;            ///< relative page path of a search hit, at most DocUrlMaxLength characters
    quint16 SelectedGroup = 0; ///< group the Other documents screen shows when it opens

    static constexpr int DocUrlMaxLength = 255;

    /// Stores a search hit's url, cut to the field's width.
    void setDocUrl(const QString &url) { DocUrl = CutText(url, DocUrlMaxLength); }
};

/// The single instance every window reads and writes.
NavState &navState();
