// The viewer alone, opened on one page of a document tree as the search opens a hit, for sessions with a
// screen reader (screenreader_session.sh) and for looking at a page as a user would. Never installed.
//   karvenik_viewer_host PROGRAM_DIR PAGE [PHRASE]
//   karvenik_viewer_host build/Karvenik/program/ 'file\EM\3.htm' müqavilə
#include "shell/KarvenikApplication.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/HighlightRequest.h"
#include "shell/core/NavState.h"
#include "viewer/POpen_browser.h"

#include <QDir>
#include <cstdio>

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: karvenik_viewer_host PROGRAM_DIR PAGE [PHRASE]\n");
        return 2;
    }
    navState().AppDir = QDir(args.at(1)).absolutePath() + u'/';
    navState().DocKind = dkSearchHit;
    navState().setDocUrl(args.at(2));
    if (args.size() > 3) {
        RequestHighlight(args.at(3));
    }
    TFOpen_browser viewer;
    viewer.show();
    return app.exec();
}
