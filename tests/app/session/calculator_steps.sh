# The calculator's steps of keyboard_session.sh: both calculations, the privilege articles and the
# minimum wage, each with keys alone. The printer picture, which starts the printout, is no Tab stop.
# shellcheck shell=bash

step calculator
dump TFOpen_calc
step calculator-salary-typed Tab ctrl+a "type:850"
PAUSE=2 step calculator-plain-result Return
step calculator-privileged-mode shift+Tab Down
dump TFOpen_calc-privileged
step calculator-minimum-wage-unlocked Tab Tab space
step calculator-minimum-wage-typed Tab ctrl+a "type:80"
step calculator-article-102-2-ticked Tab Tab space
step calculator-article-102-4-ticked Tab Tab space
step calculator-privileged-salary "to:GÜZƏŞTLİ" Tab ctrl+a "type:1200"
PAUSE=2 step calculator-privileged-result Return
dump TFOpen_calc-result
step calculator-calculate-button "to:HESABLA" space
step calculator-closed Escape
