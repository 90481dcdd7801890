/*
 * Builds a section screen from the labourCode design; SectionScreen does the rest.
 */
#include "catalogue/PMenu1.h"

TFMenu1::TFMenu1(QWidget *parent) : SectionScreen(SectionScreens::labourCode(), parent) {}
