# The program's steps of keyboard_session.sh: every window reached, used and closed with keys alone.
# Tab goes from stop to stop; within a list of titles or a panel's entries the arrows move.
# shellcheck shell=bash

step main-window
dump main-window
step main-labour-code-entry-focused "to:Əmək Məcəlləsi"
step labour-code-screen Return
dump TFMenu1
step TFMenu1-catalogue-collapsed "to:Kataloq" space
step TFMenu1-catalogue-expanded space
step TFMenu1-helpers-collapsed "to:Köməkçi məlumatlar" space
step TFMenu1-helpers-expanded space
step TFMenu1-liability-entry-focused "to:Məsuliyyət Tədbirləri"
PAUSE=3 step viewer-liability-measures Return
dump TFOpen_browser
step viewer-zoomed-in ctrl+plus ctrl+plus
step viewer-zoom-normal ctrl+0
step viewer-find-box ctrl+f "type:iş" Return
dump find-box
step viewer-find-next Return F3
step viewer-find-box-closed Escape
step viewer-preview-button-focused "to:Çapdan əvvəl baxış"
PAUSE=3 step print-preview space
dump print-preview
step print-preview-closed Escape
step viewer-print-setup-focused "to:Çap parametrləri"
PAUSE=2 step print-dialog space
dump print-dialog
step print-dialog-closed Escape
step viewer-print-now-focused "to:Dərhal çap et"
step print-notice space
dump print-notice
step no-printer-error Return
dump no-printer-error
step no-printer-error-closed Return
step viewer-find-button "to:Səhifədə axtar" space
step viewer-find-button-closed Escape
step viewer-page-focused Tab
step viewer-page-next-link Tab
step viewer-closed Escape
step TFMenu1-search-entry "to:Axtarış"
step search-window Return
dump Tfaxtar
step search-phrase-typed "type:əmək"
step search-in-texts shift+Tab Down
step search-all-sections Tab Tab space Tab space Tab space
PAUSE=2 step search-results Tab Return
dump Tfaxtar-results
step search-results-list Tab Down Down
PAUSE=3 step viewer-search-hit Return
step viewer-search-hit-closed ctrl+w
step search-in-titles shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Up
PAUSE=2 step search-title-results "to:AXTARIŞ" Return
step search-window-closed Escape
step TFMenu1-chapter-3-focused "to:Ümumi normalar" Down Down
PAUSE=3 step viewer-labour-code-3 Return
step viewer-labour-code-3-closed Escape
step TFMenu1-developer-logo "to:Oskavel"
step maker-info Return
dump Tfinfo
step maker-info-closed Escape
step TFMenu1-about "to:Haqqında" Return
dump Tfhome
step about-closed Escape
step TFMenu1-contact "to:Əlaqə" Return
dump Tfelaqe
step contact-closed ctrl+w
step TFMenu1-to-cabinet-decisions "to:Nazirlər Kabinetinin Qərarları" Return
dump TFMenu2
step TFMenu2-decision-focused "to:Köməkçi məlumatlar" Tab Tab Down
PAUSE=3 step viewer-cabinet-decision Return
step viewer-cabinet-decision-closed Escape
step TFMenu2-link-group-3 "to:Əmək Məcəlləsi" Down Down Down Down Return
dump TFMenu3
step TFMenu3-group-4-in-place "to:Əmək Məcəlləsi" End Return
step TFMenu3-group-1-in-place "to:Digər Normativ - hüquqi aktlar" Up Up Up space
step TFMenu3-title-focused "to:Köməkçi məlumatlar" Tab Tab Down
PAUSE=3 step viewer-other-document Return
step viewer-other-document-closed Escape
step TFMenu3-to-labour-code "to:Azərbaycan Respublikasının Qanunları" Home Return
step TFMenu1-closed Escape
step main-after-sections
step main-other-documents "to:Digər Normativ və Direktiv Sənədlər" space
step main-other-documents-closed Escape
step main-cabinet-decisions "to:Nazirlər Kabinetinin Qərarları" Return
step main-cabinet-decisions-closed ctrl+w
step main-search "to:Axtarış" Return
step main-search-closed Escape
step main-about "to:Haqqında" space
step main-about-closed Escape
step main-contact "to:Əlaqə" Return
step main-contact-closed Escape
step main-stays-on-escape Escape ctrl+w
step main-backwards shift+Tab shift+Tab
step program-closed ctrl+q
