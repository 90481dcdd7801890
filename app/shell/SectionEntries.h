#pragma once

/// The main window's three section entries. A section screen switches to another section by calling
/// the entry for the target, with the same effect as a click on the main window: the entry opens the
/// target screen modally, destroys it when it closes and then sets SelectedGroup to 1.
class SectionEntries {
public:
    virtual ~SectionEntries() = default;
    virtual void Label1Click() = 0; ///< Labour Code screen TFMenu1
    virtual void Label2Click() = 0; ///< Other documents screen TFMenu3
    virtual void Label3Click() = 0; ///< Cabinet decisions screen TFMenu2

    /// The main window, which registers itself when it is created; nullptr before.
    static SectionEntries *instance();
    static void setInstance(SectionEntries *entries);
};
