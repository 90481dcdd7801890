#pragma once

#include <functional>

class QWidget;

/// The program's windows, as one window asks for another.
enum class WindowKind {
    LabourCode,       ///< the Labour Code screen TFMenu1
    CabinetDecisions, ///< the Cabinet decisions screen TFMenu2
    OtherDocuments,   ///< the Other documents screen TFMenu3
    Viewer,           ///< the document viewer TFOpen_browser
    Search,           ///< the search window Tfaxtar
    Calculator,       ///< the calculator TFOpen_calc
    About,            ///< Tfhome
    Contact,          ///< Tfelaqe
    MakerInfo,        ///< Tfinfo
    Count
};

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

    using SectionEntry = std::function<void(WindowKind screen)>;
    /// The main window's entries for the three section screens; empty to take them away.
    static void setSectionEntry(SectionEntry entry);
    /// Runs the main window's entry for `screen` (LabourCode, CabinetDecisions or OtherDocuments).
    static void enterSection(WindowKind screen);

    /// Keeps what is registered and puts it back when it goes: tests register their own openers in it.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        struct Saved;
        Saved *m_saved;
    };
};

#include "shell/ModalOpen.h"

template <typename Window> void Navigator::registerWindow(WindowKind kind) {
    setOpener(kind, [](QWidget *opener) { OpenModal<Window>(opener); });
}
