/*
 * Binds window kinds to concrete classes, so callers such as TForm1 can open a window without
 * including its header. main runs this before creating the main window, whose clicks depend on it.
 */
#include "app/ProgramWindows.h"

#include "app/pelaqe.h"
#include "app/phome.h"
#include "app/pinfo.h"
#include "calc/POpen_calc.h"
#include "catalogue/PMenu1.h"
#include "catalogue/PMenu2.h"
#include "catalogue/PMenu3.h"
#include "search/paxtar.h"
#include "shell/Navigator.h"
#include "viewer/POpen_browser.h"

void RegisterProgramWindows() {
    Navigator::registerWindow<TFMenu1>(WindowKind::LabourCode);
    Navigator::registerWindow<TFMenu2>(WindowKind::CabinetDecisions);
    // Class numbers differ from the main window's entries: Label2 opens TFMenu3, Label3 opens
    // TFMenu2.
    Navigator::registerWindow<TFMenu3>(WindowKind::OtherDocuments);
    Navigator::registerWindow<TFOpen_browser>(WindowKind::Viewer);
    Navigator::registerWindow<Tfaxtar>(WindowKind::Search);
    Navigator::registerWindow<TFOpen_calc>(WindowKind::Calculator);
    Navigator::registerWindow<Tfhome>(WindowKind::About);
    Navigator::registerWindow<Tfelaqe>(WindowKind::Contact);
    Navigator::registerWindow<Tfinfo>(WindowKind::MakerInfo);
}
