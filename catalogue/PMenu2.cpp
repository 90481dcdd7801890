/*
 * Builds a section screen from the cabinetDecisions design; SectionScreen does the rest.
 */
#include "catalogue/PMenu2.h"

TFMenu2::TFMenu2(QWidget *parent) : SectionScreen(SectionScreens::cabinetDecisions(), parent) {}
