/*
 * Maps the requested kind to a page under AppDir, taking the place from TreeLayout or, for a
 * search hit, from the stored url. It only builds the string and does not check that the page
 * exists.
 */
#include "shell/core/DocumentPath.h"

#include "shell/core/TreeLayout.h"

namespace {

QString treePath(QString path, QChar separator) {
    // With a backslash as separator the path already has the right spelling.
    if (separator != QLatin1Char('\\')) {
        path.replace(QLatin1Char('\\'), separator);
    }
    return path;
}

} // namespace

std::optional<QString> ResolveDocumentPath(const NavState &state, QChar separator) {
    switch (state.DocKind) {
    case dkLabourCode:
    case dkCabinetDecision:
    case dkOtherDocument: {
        const Section section = *SectionOfDocKind(state.DocKind);
        // The group only decides whether there is a path at all; the page itself is found from
        // section and number. Groups 0 and 5 both give none.
        if (section == Section::OtherDocuments && (state.DocGroup < 1 || state.DocGroup > 4)) {
            return std::nullopt;
        }
        return state.AppDir + treePath(TreeLayout::pageUrl(section, state.DocNumber), separator);
    }
    case dkSearchHit:
        return state.AppDir + treePath(state.DocUrl, separator);
    case dkPenalties:
        return state.AppDir + treePath(TreeLayout::penaltiesUrl(), separator);
    default:
        return std::nullopt;
    }
}
