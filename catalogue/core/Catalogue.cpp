#include "catalogue/core/Catalogue.h"
#include "shell/core/TreeLayout.h"

#include <algorithm>

namespace {

// Titles as the three screens list them: tag, control, place within the list box, wrap, caption.
constexpr CatalogueTitle kTitles[] = {
    {Section::LabourCode, 0, 1, "Label1", {3, 16, 103, 16}, false, u"Ümumi normalar"},
    {Section::LabourCode, 0, 2, "Label2", {3, 48, 171, 16}, false, u"Kollektiv müqavilə və saziş"},
    {Section::LabourCode, 0, 3, "Label3", {3, 80, 106, 16}, false, u"Əmək müqaviləsi"},
    {Section::LabourCode, 0, 4, "Label4", {3, 112, 48, 16}, false, u"İş vaxtı"},
    {Section::LabourCode,
     0,
     5,
     "Label5",
     {3, 144, 308, 16},
     false,
     u"İstirahət vaxtı və işçilərin məzuniyyət hüquqları"},
    {Section::LabourCode,
     0,
     6,
     "Label6",
     {3, 176, 452, 16},
     true,
     u"Əmək normaları, əməyin ödənilməsi normaları, qaydaları və təminatları"},
    {Section::LabourCode, 0, 7, "Label7", {3, 208, 136, 16}, false, u"Əmək və icra intizamı"},
    {Section::LabourCode,
     0,
     8,
     "Label8",
     {3, 240, 321, 16},
     false,
     u"İşəgötürənin və işçinin qarşılıqlı maddi məsuliyyəti"},
    {Section::LabourCode, 0, 9, "Label9", {3, 272, 119, 16}, false, u"Əməyin mühafizəsi"},
    {Section::LabourCode,
     0,
     10,
     "Label10",
     {3, 304, 608, 32},
     true,
     u"Qadınların, yaşı 18-dən az olan işçilərin və aqrar sahədə əmək münasibətlərinin tənzimlənməsi xüsusiyyətləri"},
    {Section::LabourCode, 0, 11, "Label11", {3, 352, 120, 16}, false, u"Əmək mübahisələri"},
    {Section::LabourCode, 0, 12, "Label12", {3, 384, 150, 16}, false, u"İşçilərin sosial sığortası"},
    {Section::LabourCode, 0, 13, "Label14", {3, 416, 105, 16}, false, u"Yekun normaları"},
    {Section::LabourCode,
     0,
     14,
     "Label15",
     {3, 448, 354, 16},
     false,
     u"Azərbaycan Respublikasının Əmək Məcəlləsinə Əlavələr"},
    {Section::LabourCode,
     0,
     15,
     "Label16",
     {3, 480, 371, 16},
     false,
     u"Azərbaycan Respublikasının Əmək Məcəlləsi (Tam şəkildə)"},
    {Section::CabinetDecisions,
     0,
     1,
     "Label1",
     {3, 0, 544, 32},
     true,
     u"«Əmək miqrasiyası kvotasının müəyyən edilməsi Qaydası»nın təsdiq edilməsi barədə Qərar № 86"},
    {Section::CabinetDecisions,
     0,
     2,
     "Label2",
     {3, 42, 588, 64},
     true,
     u"«İşçilərə həftə ərzində 36 saatdan çox olmayan, qısaldılmış iş vaxtı müəyyən edilən yüksək həssaslıq, həyəcan, "
     u"zehni, fiziki və əsəb gərginliyi, habelə insanın səhhətinə mənfi təsir göstərən digər amillər olan əmək "
     u"şəraitli iş yerləri üzrə iş vaxtının konkret müddəti göstərilməklə peşələrin, vəzifələrin Siyahısı»nın təsdiq "
     u"edilməsi barədə Qərar № 106"},
    {Section::CabinetDecisions,
     0,
     3,
     "Label3",
     {3, 115, 565, 32},
     true,
     u"Fəaliyyətin məhdudlaşdırılması tələb olunan ayrı-ayrı peşə növlərinin və yüksək təhlükə mənbəyi ilə bağlı "
     u"işlərin Siyahısının təsdiq edilməsi haqqında Qərar № 23"},
    {Section::CabinetDecisions,
     0,
     4,
     "Label4",
     {0, 159, 575, 48},
     true,
     u"Psixi pozuntu nəticəsində şəxsin ayrı-ayrı peşə növlərində və yüksək təhlükə mənbəyi ilə bağlı işlərdə "
     u"fəaliyyətin yerinə yetirilməsi üçün yararsız hesab edilməsinə əsas verən psixiatriya əks-göstərişlərinin "
     u"Siyahısının təsdiq edilməsi haqqında Qərar № 24"},
    {Section::CabinetDecisions,
     0,
     5,
     "Label5",
     {3, 223, 598, 32},
     true,
     u"Xəstəlik vərəqələrinin verilməsi və müalicə-sağlamlıq məqsədlərinə ödənişlərin təyin edilməsi və verilməsi "
     u"qaydalarının təsdiqi haqqında Qərar № 9"},
    {Section::CabinetDecisions,
     0,
     6,
     "Label6",
     {3, 265, 598, 48},
     true,
     u"Zərərli maddələrdən istifadə edən müəssisələr üçün (istehsal, emal, daşınma, saxlama, məhv etmə və sairə) "
     u"icbari ekoloji sığorta məbləğinə tətbiq edilən Əmsalların təsdiq edilməsi haqqında Qərar № 121"},
    {Section::CabinetDecisions,
     0,
     7,
     "Label7",
     {3, 327, 587, 32},
     true,
     u"Dəniz nəqliyyatında ezamiyyə xərcləri əvəzinə üzücü heyətin üzvlərinə sutkalıq ödənişlərin müəyyən edilməsi "
     u"haqqında Qərar № 75"},
    {Section::CabinetDecisions,
     0,
     8,
     "Label8",
     {3, 373, 584, 32},
     true,
     u"İşləri yerin altında görülən yeraltı istehsalatların, şaxtaların, tunellərin, qurğuların və digər iş yerlərinin "
     u"Siyahısının təsdiq edilməsi haqqında Qərar № 30"},
    {Section::CabinetDecisions,
     0,
     9,
     "Label9",
     {3, 423, 579, 48},
     true,
     u"İstehsalat qəzası və yaxud peşə xəstəliyi nəticəsində sağlamlığı pozulmuş işçiyə və ya bu səbəbdən həlak olmuş "
     u"işçinin ailə üzvlərinə və himayəsində olan digər şəxslərə ödənclərin verilməsi qaydalarının, şərtlərinin və "
     u"məbləğinin təsdiq edilməsi haqqında Qərar № 3"},
    {Section::CabinetDecisions,
     0,
     10,
     "Label10",
     {3, 487, 597, 32},
     true,
     u"İşçinin peşə xəstəliyinə tutulmağı ehtimalı yüksək olan iş yerlərinin Siyahısının təsdiq edilməsi haqqında "
     u"Qərar № 7"},
    {Section::CabinetDecisions,
     0,
     11,
     "Label11",
     {3, 533, 598, 32},
     true,
     u"Azərbaycan Respublikasında işçilərin attestasiyasının keçirilməsi Qaydalarının təsdiq edilməsi barədə Qərar № "
     u"97"},
    {Section::CabinetDecisions,
     0,
     12,
     "Label12",
     {3, 579, 556, 32},
     true,
     u"Uşaqlar üçün valideynlərinin aliment tutulan, manat və xarici valyuta ilə aldıqları əmək haqqının və (və ya) "
     u"başqa gəlirlərinin növlərinin müəyyən edilməsi barədə Qərar № 98"},
    {Section::CabinetDecisions,
     0,
     13,
     "Label13",
     {3, 627, 607, 32},
     true,
     u"Gecə vaxtı yerinə yetirilən iş, habelə çoxnövbəli iş rejiminə görə əmək haqqı həddinin müəyyən edilməsi barədə "
     u"Qərar № 74"},
    {Section::CabinetDecisions,
     0,
     14,
     "Label14",
     {3, 675, 587, 32},
     true,
     u"Texniki təhlükəsizlik ekspertizasının keçirilməsi Qaydalarının təsdiq edilməsi haqqında Qərar № 67"},
    {Section::CabinetDecisions,
     0,
     15,
     "Label15",
     {3, 723, 578, 32},
     true,
     u"Orta əmək haqqı hesablanarkən nəzərə alınan və alınmayan ödənclərin müəyyən edilməsi barədə Qərar № 126"},
    {Section::CabinetDecisions,
     0,
     16,
     "Label16",
     {3, 771, 605, 48},
     true,
     u"Yaşı 18-dən az olan işçilərin əməyinin tətbiqi qadağan olunan əmək şəraiti zərərli və ağır olan "
     u"istehsalatların, peşələrin (vəzifələrin), habelə yeraltı işlərin siyahısının təsdiq edilməsi haqqında Qərar № "
     u"58"},
    {Section::CabinetDecisions,
     0,
     17,
     "Label17",
     {3, 835, 339, 16},
     true,
     u"İş yerlərinin attestasiyasının keçirilməsi Qaydalarının"},
    {Section::CabinetDecisions,
     0,
     18,
     "Label18",
     {3, 867, 578, 32},
     true,
     u"İstehsalatda baş verən bədbəxt hadisələrin təhqiqi və uçota alınması Qaydalarının təsdiq edilməsi haqqında "
     u"Qərar № 27"},
    {Section::CabinetDecisions,
     0,
     19,
     "Label19",
     {0, 913, 606, 80},
     true,
     u"İşçinin səhhətinə, sağlamlığına mənfi təsir göstərən amillər olan ağır, zərərli və təhlükəli əmək şəraitli iş "
     u"yerlərində, habelə əhalinin sağlamlığının mühafizəsi məqsədi ilə yeyinti sənayesi, ictimai iaşə, səhiyyə, "
     u"ticarət və bu qəbildən olan digər iş yerlərində əmək müqaviləsi bağlanılarkən işçilərin sağlamlığı haqqında "
     u"tibbi arayış tələb olunan peşələrin (vəzifələrin), iş yerlərinin siyahısının"},
    {Section::CabinetDecisions,
     0,
     20,
     "Label20",
     {3, 1011, 601, 48},
     true,
     u"Məzuniyyət vaxtı üçün orta əmək haqqının hesablanması zamanı nəzərə alınan və alınmayan ödənişlərin müəyyən "
     u"edilməsi və məzuniyyət vaxtı üçün orta əmək haqqının əmsallaşdırılması qaydasının təsdiq edilməsi barədə Qərar "
     u"№ 137"},
    {Section::CabinetDecisions,
     0,
     21,
     "Label21",
     {3, 1073, 597, 32},
     true,
     u"İşçilərin əmək kitabçasının forması və onun tərtibi qaydalarının təsdiq edilməsi barədə Qərar № 186"},
    {Section::CabinetDecisions,
     0,
     22,
     "Label22",
     {3, 1115, 564, 32},
     true,
     u"Azərbaycan Respublikasının  Əmək və Əhalinin Sosial Müdafiəsi Nazirliyi nəzdində Dövlət Əmək Müfəttişliyinin "
     u"Əsasnaməsinin təsdiq edilməsi haqqında Qərar № 20"},
    {Section::CabinetDecisions,
     0,
     23,
     "Label23",
     {3, 1163, 579, 48},
     true,
     u"İstehsalat qəzası və yaxud peşə xəstəliyi nəticəsində sağlamlığı pozulmuş işçiyə və ya bu səbəbdən həlak olmuş "
     u"işçinin ailə üzvlərinə və himayəsində olan digər şəxslərə ödənclərin verilməsi qaydalarının, şərtlərinin və "
     u"məbləğinin təsdiq edilməsi haqqında Qərar № 3"},
    {Section::CabinetDecisions,
     0,
     24,
     "Label24",
     {3, 1227, 610, 48},
     true,
     u"Əmək şəraiti ağır və zərərli olan işlərdə və iqlim şəraitinə görə işləmək üçün əlverişli olmayan iş yerlərində "
     u"çalışan işçilərin əmək haqqının yüksək məbləğdə ödənilməsini təmin edən artımların (əmsalların) məbləğinin "
     u"minimum miqdarının müəyyən edilməsi haqqında Qərar № 137"},
    {Section::CabinetDecisions,
     0,
     25,
     "Label25",
     {3, 1291, 587, 48},
     true,
     u"Müəyyən müddətə azadlıqdan məhrum etmə və ömürlük azadlıqdan məhrum etmə növündə cəzaya məhkum olunmuş "
     u"şəxslərin əmək haqqının ödənilməsi Qaydasının təsdiq edilməsi haqqında Qərar № 149"},
    {Section::CabinetDecisions,
     0,
     26,
     "Label30",
     {3, 1353, 605, 64},
     true,
     u"«İşçilərə həftə ərzində 36 saatdan çox olmayan, qısaldılmış iş vaxtı müəyyən edilən əmək şəraiti fiziki, "
     u"kimyəvi, bioloji və habelə insanın sağlamlığı üçün zərərli olan digər ağır istehsalat amilləri mövcud olan əmək "
     u"şəraitli istehsalatların, peşə və vəzifələrin Siyahısı»nın təsdiq edilməsi barədə Qərar № 175"},
    {Section::CabinetDecisions,
     0,
     27,
     "Label31",
     {3, 1429, 408, 16},
     true,
     u"Mühasibat uçotu ilə bağlı bəzi məsələlər haqqında Qərar № 188"},
    {Section::CabinetDecisions,
     0,
     28,
     "Label32",
     {3, 1457, 571, 48},
     true,
     u"«Məcburi dövlət sosial sığortası üzrə ödəmələrin və əmək qabiliyyətini müvəqqəti itirmiş işçilərə sığortaedənin "
     u"vəsaiti hesabına ödənilən müavinətin hesablanması və ödənilməsi haqqında Əsasnamə»nin təsdiq edilməsi barədə "
     u"Qərar № 189"},
    {Section::OtherDocuments,
     1,
     1,
     "Label1",
     {3, 16, 508, 16},
     true,
     u"Dövlət qulluqçularının ayrı-ayrı kateqoriyaları üçün qısaldılmış iş vaxtı haqqında"},
    {Section::OtherDocuments, 1, 2, "Label2", {3, 48, 192, 16}, true, u"Həmkarlar ittifaqları haqqında"},
    {Section::OtherDocuments,
     2,
     3,
     "Label5",
     {3, 16, 540, 16},
     true,
     u"Miqrasiya proseslərinin idarəolunmasında «bir pəncərə» prinsipinin tətbiqi haqqında"},
    {Section::OtherDocuments,
     2,
     4,
     "Label6",
     {3, 48, 318, 16},
     true,
     u"Dövlət qulluqçuları üçün bəzi təminatlar haqqında"},
    {Section::OtherDocuments, 3, 5, "Label7", {2, 16, 179, 16}, true, u"2013-cu ilin iş vaxtı norması"},
    {Section::OtherDocuments,
     3,
     6,
     "Label8",
     {2, 46, 587, 48},
     true,
     u"«İstehsalat qəzası və yaxud peşə xəstəliyi nəticəsində sağlamlığı pozulmuş işçiyə və ya bu səbəbdən həlak olmuş "
     u"işçinin ailə üzvlərinə ödənclərin verilməsi Qaydaları, şərtləri və məbləği»nin müvafiq bəndlərinin tətbiqinə "
     u"dair"},
    {Section::OtherDocuments,
     3,
     7,
     "Label9",
     {2, 110, 571, 32},
     true,
     u"İşçilərə məzuniyyət vaxtı əlavə sosial-məişət şəraitinin yaradılması məqsədilə müavinət, yardım və digər "
     u"ödənclərin verilməsi Qaydaları"},
    {Section::OtherDocuments,
     3,
     8,
     "Label3",
     {2, 158, 557, 32},
     true,
     u"Gecə vaxtı yerinə yetirilən işə və çoxnövbəli iş rejiminə görə əmək haqqının ödənilməsi barədə izahatın təsdiq "
     u"edilməsi barədə Qərar № 9-1"},
    {Section::OtherDocuments,
     3,
     9,
     "Label4",
     {2, 198, 540, 64},
     true,
     u"Dövlət Əmək Müfəttişliyinin vəzifəli şəxsləri vəzifə funksiyalarını həyata keçirərkən istifadə etdikləri "
     u"Göstəriş (F-1 DƏM), Akt (F-2 DƏM), Protokol (F-3 DƏM), Qərar (F-4 DƏM), Təqdimat (F-5 DƏM), Göstəriş (F-6 DƏM) "
     u"və Göstəriş (F-7 DƏM) formalarının tətbiqi və tərtib edilməsi Qaydaları"},
    {Section::OtherDocuments,
     3,
     10,
     "Label10",
     {2, 278, 552, 32},
     true,
     u"Əmək şəraiti zərərli olan işlərdə çalışan işçilərə pulsuz süd və digər keyfiyyətli yeyinti məhsulları verilməsi "
     u"qaydası haqqında Əsasnamə"},
    {Section::OtherDocuments,
     3,
     11,
     "Label11",
     {2, 326, 571, 32},
     true,
     u"İşçilərin xüsusi geyim, xüsusi ayaqqabı və digər fərdi mühafizə vasitələri ilə təmin edilmə qaydaları haqqında "
     u"Təlimat"},
    {Section::OtherDocuments,
     3,
     12,
     "Label12",
     {2, 374, 568, 32},
     true,
     u"Müəssisədə İşçilərin əməyinin mühafizəsi üzrə təlimi və biliklərinin yoxlanılması haqqında Nümunəvi Əsasnamənin "
     u"təsdiq edilməsi barədə"},
    {Section::OtherDocuments,
     4,
     13,
     "Label13",
     {3, 16, 544, 32},
     true,
     u"Azərbaycan Respublikası Əmək Məcəlləsinin 144-cü maddəsinin ikinci hissəsinin şərh edilməsinə dair  Azərbaycan "
     u"Respublikası Konstitusiya Məhkəməsinin qərarı"},
};

// Each row ties a link, a list box and a header text to one group number, the same number that the
// OtherDocuments titles carry as their second field. The two captions in a row may differ: group 3
// has a short one for the link and spells the ministry out in the last one, which equals the
// headerText of kOtherDocuments. Title places count from the corner of the group's own box, so
// titles of different groups share coordinates; Label1 of group 1 and Label5 of group 2 both start
// at 3, 16.
constexpr OtherDocumentsGroup kGroups[] = {
    {1,
     "Label26",
     u"Azərbaycan Respublikasının Qanunları",
     "ScrollBox1",
     {360, 128, 600, 496},
     u"Azərbaycan Respublikasının Qanunları"},
    {2, "Label27", u"Prezident Fərmanları", "ScrollBox2", {360, 129, 600, 496}, u"Prezident Fərmanları"},
    {3,
     "Label28",
     u"ƏƏSMN -nin sənədləri",
     "ScrollBox3",
     {360, 129, 600, 496},
     u"Əmək və Əhalinin Sosial Müdafiəsi Nazirliyinin sənədləri"},
    {4,
     "Label29",
     u"Digər Normativ - hüquqi aktlar",
     "ScrollBox4",
     {360, 129, 600, 496},
     u"Digər Normativ - hüquqi aktlar"},
};

} // namespace

namespace Catalogue {

// The whole table in stored order: 15 Labour Code rows, then 28 Cabinet decisions, then 13 other
// documents, 56 in all. A tag alone does not identify a row here, because numbering restarts at 1
// in each section. Neither does a caption: Cabinet decisions 9 and 23 have the same text but
// different tags, and therefore different pages.
std::span<const CatalogueTitle> titles() {
    return kTitles;
}

// Cuts one section out of the table with two searches and copies nothing. This works only while
// the rows of a section stand together: a row added after another section's rows would be left out
// of the result. For OtherDocuments the run covers all four groups, with tags going on from group
// to group (1 and 2, 3 and 4, 5 to 12, 13), so a caller that fills one group's box has to select
// by the group field as well.
std::span<const CatalogueTitle> titles(Section section) {
    // Finds the first row of the section: index 0 for LabourCode, 15 for CabinetDecisions, 43 for
    // OtherDocuments. If no row matched, this would be the end of the table.
    const auto first = std::find_if(std::begin(kTitles), std::end(kTitles),
                                    [section](const CatalogueTitle &t) { return t.section == section; });
    // The search for the first foreign row has to start at first. Started at the beginning of the
    // table, it would stop at row 0 for CabinetDecisions, which lies before first and gives no
    // valid range. For OtherDocuments no foreign row follows, so the result is the end of the
    // table.
    const auto last =
        std::find_if(first, std::end(kTitles), [section](const CatalogueTitle &t) { return t.section != section; });
    // The end is exclusive, so CabinetDecisions gives rows 15 up to but not including 43, which is
    // 28 titles. When nothing matched, both ends are equal and the span is empty, so callers can
    // loop over it without a special case.
    return {first, last};
}

// The groups in ascending number, so group n is at index n - 1, the same offset
// SectionScreen::link() uses for its links. Only OtherDocuments titles have groups; the rows of
// the other two sections carry 0.
std::span<const OtherDocumentsGroup> otherGroups() {
    return kGroups;
}

// One source for this wording: SectionScreens::liabilityMeasuresCaption() puts two spaces in front
// of it. The view refers to a string literal, so it does not dangle after the return.
QStringView penaltiesTitle() {
    return u"Məsuliyyət Tədbirləri";
}

QString pageUrl(const CatalogueTitle &title) {
    return TreeLayout::pageUrl(title.section, title.tag);
}

} // namespace Catalogue
