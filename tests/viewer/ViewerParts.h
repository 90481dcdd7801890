#pragma once
// The parts of a viewer window that its tests drive, found as any control is found: by type and objectName
// below the window.

#include "tests/common/RequireControl.h"
#include "viewer/FindDialog.h"
#include "viewer/GoToArticleBox.h"
#include "viewer/POpen_browser.h"
#include "viewer/PageFinder.h"
#include "viewer/PrintHandler.h"

#include <QMenu>

/// The window's find in the page.
inline PageFinder &FinderOf(TFOpen_browser &viewer) {
    return *RequireControl<PageFinder>(&viewer, "PageFinder");
}

/// The window's printing.
inline PrintHandler &PrintHandlerOf(TFOpen_browser &viewer) {
    return *RequireControl<PrintHandler>(&viewer, "PrintHandler");
}

/// The find box, once Find has opened it; null before.
inline FindDialog *FindDialogOf(TFOpen_browser &viewer) {
    return viewer.findChild<FindDialog *>(QStringLiteral("FindDialog"));
}

/// The page's own context menu while it is there; null before it has been asked for and once it has gone.
inline QMenu *PageMenuOf(TFOpen_browser &viewer) {
    return viewer.findChild<QMenu *>(QStringLiteral("PageMenu"));
}

/// The "Maddəyə keç" box, once it has been opened; null before.
inline GoToArticleBox *ArticleBoxOf(TFOpen_browser &viewer) {
    return viewer.findChild<GoToArticleBox *>(QStringLiteral("GoToArticleBox"));
}
