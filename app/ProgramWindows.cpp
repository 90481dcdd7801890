/*
 * Pairs each window kind with the class that serves it. The concrete window headers are needed
 * here, while TForm1 opens windows by kind alone and includes none of them, so the class behind a
 * kind can change in this one place.
 */
#include "ProgramWindows.h"

#include "Navigator.h"
#include "PMenu1.h"
#include "PMenu2.h"
#include "PMenu3.h"
#include "POpen_browser.h"
#include "POpen_calc.h"
#include "paxtar.h"
#include "pelaqe.h"
#include "phome.h"
#include "pinfo.h"

void RegisterProgramWindows() {
    Navigator::registerWindow<TFMenu1>(WindowKind::LabourCode);
    Navigator::registerWindow<TFMenu2>(WindowKind::CabinetDecisions);
    Navigator::registerWindow<TFMenu3>(WindowKind::OtherDocuments);
    Navigator::registerWindow<TFOpen_browser>(WindowKind::Viewer);
    Navigator::registerWindow<Tfaxtar>(WindowKind::Search);
    Navigator::registerWindow<TFOpen_calc>(WindowKind::Calculator);
    Navigator::registerWindow<Tfhome>(WindowKind::About);
    Navigator::registerWindow<Tfelaqe>(WindowKind::Contact);
    Navigator::registerWindow<Tfinfo>(WindowKind::MakerInfo);
}
