// Opens the calculator over the main window, for the keyboard session: the program itself never shows
// the calculator's icon, so without this no key could reach the calculator. The main window is made
// first, as at start-up, because the calculator's printout uses what it holds. The program ends when
// the calculator closes.
#include "app/ProgramWindows.h"
#include "app/pmyform.h"
#include "shell/KarvenikApplication.h"
#include "shell/Navigator.h"
#include "shell/WebEngineEnvironment.h"

#include <QTimer>

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    RegisterProgramWindows();
    TForm1 Form1;
    Form1.show();
    QTimer::singleShot(0, &Form1, [&Form1] {
        Navigator::open(WindowKind::Calculator, &Form1);
        QCoreApplication::quit();
    });
    return app.exec();
}
