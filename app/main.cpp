// Karvenik: a desktop reference of labour legislation.
#include "app/MainWindowLayout.h"
#include "app/ProgramWindows.h"
#include "app/pmyform.h"
#include "search/core/SearchDataset.h"
#include "search/index/tool/CollectionCheck.h"
#include "shell/Dialogs.h"
#include "shell/FittingScale.h"
#include "shell/KarvenikApplication.h"
#include "shell/WebEngineEnvironment.h"
#include "shell/core/ActiveCollection.h"
#include "shell/core/PlatformStartGuard.h"
#include "shell/core/ProgramCommandLine.h"

#include <cstdio>
#include <memory>
#include <optional>

int main(int argc, char **argv) {
    // Read before the application object: --help and --version need no display, and none is opened.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    // --version's second line names the active collection, found as a start would find it.
    const ProgramCommand command = ParseProgramCommand(arguments, QStringLiteral(KARVENIK_VERSION), [&] {
        const QCoreApplication core(argc, argv);
        return RunningCollection().describe();
    });
    if (command.action != ProgramCommand::Action::Run) {
        std::fputs(command.text.toLocal8Bit().constData(),
                   command.action == ProgramCommand::Action::Refuse ? stderr : stdout);
        return command.exitCode;
    }
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    std::optional<PlatformStartGuard> guard(std::in_place);
    auto app = std::make_unique<KarvenikApplication>(argc, argv);
    // A system scale at which the windows would not fit the screen starts the program once more at
    // one that fits; no window exists yet.
    if (PrepareFittingScale()) {
        app.reset();
        app = std::make_unique<KarvenikApplication>(argc, argv);
    }
    guard.reset();
    // The collection is found once: its tree (the main window's AppDir) and its database are taken
    // from the same place for as long as the program runs. A database that may not be the tree's is
    // still searched, row by row, and the user is told why.
    const ActiveCollection &collection = RunningCollection();
    searchDataset().setDatabaseFile(collection.database);
    const QString pairProblem = CollectionCheck::QuickProblem(collection);
    searchDataset().setExactScan(!pairProblem.isEmpty());
    RegisterProgramWindows();
    TForm1 Form1(nullptr, ConfiguredMainWindowLayout());
    Form1.show();
    if (!pairProblem.isEmpty()) {
        ShowPlainMessage(&Form1, pairProblem);
    }
    return app->exec();
}
