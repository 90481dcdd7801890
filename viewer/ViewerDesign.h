#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

/// The viewer window's design, read by the window when it builds itself and by nothing else.
namespace ViewerDesign {

inline constexpr QSize ClientSize{1018, 718};
inline constexpr QRect BrowserPlace{0, 51, 1018, 667};
inline constexpr QRect ToolBarPlace{0, 0, 1018, 51};
inline constexpr QSize ButtonSize{52, 51};
inline constexpr QSize PictureSize{45, 45};
inline constexpr QRect PanelPlace{208, 0, 809, 51};

/// The pictures of ImageList1, by index.
inline const std::array<QString, 4> ImageList1 = {
    QStringLiteral(":/viewer/preview.png"),     // 0: a page under a magnifying glass
    QStringLiteral(":/viewer/print.png"),       // 1: a printer
    QStringLiteral(":/viewer/print_setup.png"), // 2: a printer with a page
    QStringLiteral(":/viewer/find.png"),        // 3: a window under a magnifying glass
};

/// What each toolbar button does.
enum class Command { Preview, PrintWithDialog, PrintAtOnce, Find };

struct ToolButton {
    const char *name;
    int left;
    int picture;        ///< index in ImageList1
    const char *hint;   ///< the button's tool tip, in English as it always was
    const char *spoken; ///< the name a screen reader says, in the program's language (UTF-8)
    Command command;
};

/// The toolbar buttons, left to right.
inline constexpr std::array<ToolButton, 4> ToolButtons = {{
    {"ToolButton1", 0, 0, "Print Preview", "Çapdan əvvəl baxış", Command::Preview},
    {"ToolButton3", 52, 2, "Print setup", "Çap parametrləri", Command::PrintWithDialog},
    {"ToolButton2", 104, 1, "Print", "Dərhal çap et", Command::PrintAtOnce},
    {"ToolButton6", 156, 3, "Find", "Səhifədə axtar", Command::Find},
}};

/// A page not loaded after this long gets the notice that offers to stop (LoadNotice).
inline constexpr int SlowPageMs = 3000;
/// After Stop, a page whose renderer has not answered within this long is taken down with it.
inline constexpr int StopAnswerMs = 1000;

/// The page area, as a screen reader names it.
inline constexpr char BrowserSpoken[] = "Sənəd";

struct HeaderLabel {
    const char *name;
    QRect place; ///< inside Panel1
    const char *caption;
    unsigned colour; ///< the form's colour value: red in the lowest byte
};

/// The header: a fixed product title in Tahoma 29 px bold, opaque on the panel colour.
inline constexpr std::array<HeaderLabel, 2> Header = {{
    {"Label1", QRect(52, 8, 156, 35), "VOVODOZA", 7288359},
    {"Label2", QRect(221, 8, 521, 35), "VARDENSA", 219},
}};
inline constexpr int HeaderFontHeight = 29;

} // namespace ViewerDesign
