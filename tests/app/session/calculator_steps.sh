# The calculator's steps of keyboard_session.sh: both calculations, the privilege articles, the
# minimum wage and the printout, each with keys alone.
# shellcheck shell=bash

step calculator
dump TFOpen_calc
step calculator-salary-typed Tab ctrl+a "type:850"
PAUSE=2 step calculator-plain-result Return
step calculator-privileged-mode shift+Tab Down
dump TFOpen_calc-privileged
step calculator-minimum-wage-unlocked "to:Minimum əmək haqqını dəyişmək" space
step calculator-minimum-wage-typed shift+Tab ctrl+a "type:80"
step calculator-article-102-2-ticked "to:102.2 -ci maddə" space
step calculator-article-102-4-ticked Tab Tab space
step calculator-privileged-salary "to:GÜZƏŞTLİ" Tab ctrl+a "type:1200"
PAUSE=2 step calculator-privileged-result Return
dump TFOpen_calc-result
PAUSE=3 step calculator-printout "to:Çap forması" Return
dump calculator-printout
step calculator-printout-closed Escape
step calculator-calculate-button "to:HESABLA" space
step calculator-closed Escape
