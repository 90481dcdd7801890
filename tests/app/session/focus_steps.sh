# The program's steps of focus_session.sh: every Tab stop of every window, and the keys that move
# within the lists.
# shellcheck shell=bash

opened main-window
# Round the main window: the icons, the section entries, and back to the first icon.
step main Tab Tab Tab Tab Tab Tab Tab
# The Labour Code: round the screen, into each list and along it.
step main-to-labour-code Tab Tab Tab
xdotool key Return
opened TFMenu1
step TFMenu1 Tab Tab Tab Tab Tab Down Down Down Tab Tab Down Tab Down Next End Home Tab Tab
xdotool key Escape
sleep 1
# The other documents, group 1, down its titles.
step main-to-other-documents Tab
xdotool key Return
opened TFMenu3
step TFMenu3 Tab Tab Tab Tab Tab Tab Tab Tab Down Tab Tab
# The maker-info window from the developer logo.
step TFMenu3-to-logo shift+Tab
xdotool key Return
opened Tfinfo
step Tfinfo Tab
xdotool key Escape
sleep 1
xdotool key Escape
sleep 1
# The Cabinet decisions, a page at a time.
step main-to-cabinet-decisions Tab
xdotool key Return
opened TFMenu2
step TFMenu2 Tab Tab Tab Tab Tab Tab Tab Tab Next Next End Tab Tab
xdotool key Escape
sleep 1
# About and Contact: nothing to reach.
step main-to-about Tab
xdotool key Return
opened Tfhome
step Tfhome Tab
xdotool key Escape
sleep 1
step main-to-contact Tab Tab
xdotool key Return
opened Tfelaqe
step Tfelaqe Tab
xdotool key Escape
sleep 1
# The search window: round the band, a search in the texts of every section, along the results.
step main-to-search shift+Tab
xdotool key Return
opened Tfaxtar
step Tfaxtar "type:əmək" shift+Tab Down Tab Tab space Tab space Tab space Tab
PAUSE=3 step search-runs Return
atspi >"$out/atspi-Tfaxtar-results.txt"
step search-results Tab Down Down Next End Home Down Down
# A hit in the viewer: back from the page through the toolbar, then forward again.
xdotool key Return
PAUSE=4 opened TFOpen_browser
step viewer shift+Tab shift+Tab shift+Tab shift+Tab Tab Tab Tab Tab
xdotool key Escape
sleep 2
step search-after-viewer Tab Tab
xdotool key Escape
sleep 1
