#pragma once

#include <QRect>
#include <QSize>
#include <string_view>

/// The calculator window's client area.
inline constexpr QSize CalcClientSize(1018, 714);

/// Where a control of the calculator window stands in its client area, and whether it is shown when
/// the window is made. A place without a size is a caption's corner: the caption takes its text's size.
struct CalcControlPlace {
    std::string_view name;
    QRect place;
    bool shown = true;
};

/// Every placed control of TFOpen_calc, by its design name: the window places its controls from this
/// table and nowhere else.
inline constexpr CalcControlPlace CalcWindowPlaces[] = {
    {"Image1", {0, 0, 1018, 714}, false}, // the privileged background, under Image2
    {"Image2", {0, 0, 1018, 714}},
    {"AdvOfficeRadioButton2", {40, 64, 152, 26}},
    {"AdvOfficeRadioButton1", {40, 92, 151, 23}},
    {"Label11", {23, 122, 0, 0}},
    {"AdvMoneyEdit1", {23, 146, 135, 21}},
    {"AdvSmoothButton1", {163, 138, 74, 32}},
    {"AdvMoneyEdit2", {884, 27, 83, 21}},
    {"AdvOfficeCheckBox1", {978, 26, 17, 20}},
    // The answers in the value cells of the CAVAB rows, whose frame lies at x 420: from just inside it
    // to the right edge 484, each as high as a line of the window's font.
    {"Label1", {423, 86, 61, 16}},
    {"Label2", {423, 109, 61, 16}},
    {"Label3", {423, 133, 61, 16}},
    {"Label4", {423, 154, 61, 16}},
    {"Label9", {591, 85, 405, 48}},
    {"Label10", {591, 139, 405, 30}},
    // The privilege articles top to bottom: each caption and the box that claims the article.
    {"Label5", {30, 203, 0, 0}},
    {"AdvOfficeCheckBox2", {27, 293, 15, 20}},
    {"Label7", {30, 387, 0, 0}},
    {"AdvOfficeCheckBox3", {27, 410, 15, 20}},
    {"Label6", {30, 444, 0, 0}},
    {"AdvOfficeCheckBox4", {27, 527, 15, 20}},
    {"Label8", {30, 609, 0, 0}},
    {"AdvOfficeCheckBox5", {27, 631, 15, 20}},
    // The value boxes, never shown: tax, deduction, net pay, gross.
    {"AdvMoneyEdit3", {344, 106, 81, 21}, false},
    {"AdvMoneyEdit4", {344, 130, 81, 21}, false},
    {"AdvMoneyEdit5", {344, 153, 81, 21}, false},
    {"AdvMoneyEdit6", {344, 176, 81, 21}, false},
    {"Image101", {951, 666, 45, 45}},
};

/// The table's row for `name`, or a row without a name for a control the table does not hold.
///   CalcPlaceOf("AdvMoneyEdit1").place #=> QRect(23, 146, 135, 21)
constexpr CalcControlPlace CalcPlaceOf(std::string_view name) {
    for (const CalcControlPlace &row : CalcWindowPlaces) {
        if (row.name == name) {
            return row;
        }
    }
    return {};
}
