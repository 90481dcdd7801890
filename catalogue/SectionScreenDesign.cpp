#include "catalogue/SectionScreenDesign.h"

namespace {

// Where the three screens differ. The lists of TFMenu1 and TFMenu2 differ in their scroll bars too: the
// Labour Code list moves when the thumb is released, the Cabinet decisions list follows it.
const SectionScreenDesign kLabourCode{
    .className = "TFMenu1",
    .caption = u"MƏCƏLLƏ",
    .section = Section::LabourCode,
    .header = "Label13",
    .headerPlace = {363, 101},
    .headerText = u"ƏMƏK MƏCƏLLƏSİ",
    .background = ":/catalogue/menu1.jpg",
    .aboutLeft = 62,
    .searchLeft = 118,
    .contactLeft = 171,
    .calculator = std::nullopt,
    .groupHeight = 413,
    .panel2Height = 191,
    .panel2StartsWhite = true,
    .menu3Top = 60,
    .panel3Top = 0,
    .label29Top = 168,
    .currentSwitcher = 1,
    .linkClick = LinkClick::LeaveForOtherDocuments,
    .linkHoverReset = LinkHoverReset::Neighbours,
    .wheelStep = 10,
    .list = TitleListDesign{{360, 128, 640, 483}, 8, false},
};

// The list is the only one with a long scroll range: the last Cabinet title ends at 1457 + 48 =
// 1505, the box is 481 high, so 1024 pixels lie below it. An arrow step of 43 crosses that in 24
// clicks, where the Labour Code step of 8 would need 128.
const SectionScreenDesign kCabinetDecisions{
    .className = "TFMenu2",
    .caption = u"NAZİRLƏR KABİNETİNİN QƏRARLARI ",
    .section = Section::CabinetDecisions,
    .header = "Label33",
    .headerPlace = {364, 102},
    .headerText = u"Nazirlər Kabinetinin Qərarları",
    .background = ":/catalogue/menu2.jpg",
    .aboutLeft = 65,
    .searchLeft = 119,
    .contactLeft = 170,
    .calculator = QPoint(67, 120),
    .groupHeight = 402,
    .panel2Height = 180,
    .panel2StartsWhite = false,
    .menu3Top = 59,
    .panel3Top = 1,
    .label29Top = 168,
    .currentSwitcher = 2,
    .linkClick = LinkClick::LeaveForOtherDocuments,
    .linkHoverReset = LinkHoverReset::Neighbours,
    .wheelStep = 10,
    .list = TitleListDesign{{364, 141, 639, 481}, 43, true},
};

// The header shows the current group's text; the designed one is group 3's.
const SectionScreenDesign kOtherDocuments{
    .className = "TFMenu3",
    .caption = u"DİGƏR NORMATİV VƏ DİREKTİV SƏNƏDLƏR",
    .section = Section::OtherDocuments,
    .header = "Label33",
    .headerPlace = {363, 101},
    .headerText = u"Əmək və Əhalinin Sosial Müdafiəsi Nazirliyinin sənədləri",
    .background = ":/catalogue/menu3.jpg",
    .aboutLeft = 67,
    .searchLeft = 120,
    .contactLeft = 171,
    .calculator = QPoint(83, 116),
    .groupHeight = 402,
    .panel2Height = 180,
    .panel2StartsWhite = false,
    .menu3Top = 60,
    .panel3Top = 1,
    .label29Top = 166,
    .currentSwitcher = 3,
    .linkClick = LinkClick::ShowGroupInPlace,
    .linkHoverReset = LinkHoverReset::AllButCurrentGroup,
    .wheelStep = 0,
    .list = std::nullopt,
};

// Row order matters because currentSwitcher counts from 1: the value 2 in kCabinetDecisions stands
// for the second row, menu2. The leading spaces are part of the captions, one for menu1 and two
// for the others.
constexpr SectionScreens::Switcher kSwitchers[] = {
    {"menu1", u" Əmək Məcəlləsi", Section::LabourCode},
    {"menu2", u"  Nazirlər Kabinetinin Qərarları", Section::CabinetDecisions},
    {"menu3", u"  Digər Normativ və Direktiv Sənədlər", Section::OtherDocuments},
};

} // namespace

namespace SectionScreens {

const SectionScreenDesign &labourCode() {
    return kLabourCode;
}

const SectionScreenDesign &cabinetDecisions() {
    return kCabinetDecisions;
}

const SectionScreenDesign &otherDocuments() {
    return kOtherDocuments;
}

// The span views static storage, so callers may keep it and own nothing.
std::span<const Switcher> switchers() {
    return kSwitchers;
}

// Builds on the catalogue's own title, so a change of wording there reaches this entry too.
QString liabilityMeasuresCaption() {
    return QStringLiteral("  ") + Catalogue::penaltiesTitle().toString();
}

QString searchEntryCaption() {
    return QStringLiteral("  Axtarış");
}

QString catalogueCaption() {
    return QStringLiteral(" Kataloq");
}

QString auxiliaryCaption() {
    return QStringLiteral(" Köməkçi məlumatlar");
}

QString makerInfoName() {
    return QStringLiteral("Oskavel");
}

} // namespace SectionScreens
