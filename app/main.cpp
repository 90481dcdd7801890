// Karvenik: a desktop reference of labour legislation.
#include "KarvenikApplication.h"
#include "Platform.h"
#include "ProgramWindows.h"
#include "pmyform.h"

int main(int argc, char **argv) {
    PrepareWebEngineEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    KarvenikApplication app(argc, argv);
    RegisterProgramWindows();
    TForm1 Form1;
    Form1.show();
    return app.exec();
}
