#pragma once

#include "shell/core/Sections.h"

#include <functional>

class QWidget;

/// The program's windows, as one window asks for another. The first three are the section screens,
/// one for each section, in the order of the sections (SectionScreenOf).
enum class WindowKind {
    LabourCode = int(Section::LabourCode) - 1,             ///< the Labour Code screen TFMenu1
    CabinetDecisions = int(Section::CabinetDecisions) - 1, ///< the Cabinet decisions screen TFMenu2
    OtherDocuments = int(Section::OtherDocuments) - 1,     ///< the Other documents screen TFMenu3
    Viewer,                                                ///< the document viewer TFOpen_browser
    Search,                                                ///< the search window Tfaxtar
    Calculator,                                            ///< the calculator TFOpen_calc
    About,                                                 ///< Tfhome
    Contact,                                               ///< Tfelaqe
    MakerInfo,                                             ///< Tfinfo
    Count
};

/// The screen that lists a section's titles:
///   SectionScreenOf(Section::CabinetDecisions)  #=> WindowKind::CabinetDecisions
constexpr WindowKind SectionScreenOf(Section section) {
    return WindowKind(int(section) - 1);
}

/// Opens the program's windows by kind, so that no window includes another's header. The program
/// registers its windows at start-up (app/); every open is the modal open of ModalOpen.h: create, show
/// modally over the opener, destroy. A kind nothing is registered for opens nothing.
///
///   Navigator::open(WindowKind::Viewer, this);   // returns when the viewer has closed
///
/// The main window also registers its section entries, through which a section screen switches to
/// another section with the same effect as a click on the main window.
class Navigator {
public:
    using Opener = std::function<void(QWidget *opener)>;
    static void setOpener(WindowKind kind, Opener opener);
    static void open(WindowKind kind, QWidget *opener);

    /// Registers the same modal open of `Window` for `kind`.
    template <typename Window> static void registerWindow(WindowKind kind);

    using SectionEntry = std::function<void(Section section)>;
    /// The main window's entries for the three section screens; empty to take them away.
    static void setSectionEntry(SectionEntry entry);
    /// Runs the main window's entry for `section`, which opens the section's screen.
    static void enterSection(Section section);
};

#include "shell/ModalOpen.h"

template <typename Window> void Navigator::registerWindow(WindowKind kind) {
    setOpener(kind, [](QWidget *opener) { OpenModal<Window>(opener); });
}
