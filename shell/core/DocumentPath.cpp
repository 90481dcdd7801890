#include "shell/core/DocumentPath.h"

namespace {

QString treePath(QString path, QChar separator) {
    if (separator != QLatin1Char('\\')) {
        path.replace(QLatin1Char('\\'), separator);
    }
    return path;
}

QString numberedPage(const NavState &state, const QString &folder, QChar separator) {
    return state.AppDir + treePath(QStringLiteral("file\\") + folder + QLatin1Char('\\'), separator) +
           QString::number(state.DocNumber) + QStringLiteral(".htm");
}

} // namespace

std::optional<QString> ResolveDocumentPath(const NavState &state, QChar separator) {
    switch (state.DocKind) {
    case dkLabourCode:
        return numberedPage(state, QStringLiteral("EM"), separator);
    case dkCabinetDecision:
        return numberedPage(state, QStringLiteral("NK"), separator);
    case dkOtherDocument:
        if (state.DocGroup >= 1 && state.DocGroup <= 4) {
            return numberedPage(state, QStringLiteral("DNDS"), separator);
        }
        return std::nullopt;
    case dkSearchHit:
        return state.AppDir + treePath(state.DocUrl, separator);
    case dkPenalties:
        return state.AppDir + treePath(QStringLiteral("file\\cerimeler.htm"), separator);
    default:
        return std::nullopt;
    }
}
