#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

/// The fonts the program, its printout and its pictures draw with.
///
/// The designs name Tahoma, Arial and Times New Roman. Where one of them is not installed, a free family
/// from a package the program depends on takes its place. A family counts only when the font database
/// really has it under that name: fontconfig is never left to substitute, because what it picks depends
/// on which other fonts a machine happens to have.
namespace Fonts {

/// The free families, each with the faces its package ships. Nothing asks for a face outside these:
/// fonts-dejavu-extra adds an oblique and condensed DejaVu Sans on some machines only.
inline const QString DejaVuSans = QStringLiteral("DejaVu Sans");           ///< fonts-dejavu-core: Book, Bold
inline const QString LiberationSans = QStringLiteral("Liberation Sans");   ///< fonts-liberation2: all four
inline const QString LiberationSerif = QStringLiteral("Liberation Serif"); ///< fonts-liberation2: all four

/// The designs' families, each followed by the family that stands in for it.
inline const QStringList Tahoma = {QStringLiteral("Tahoma"), DejaVuSans};
/// Tahoma where the wider DejaVu Sans would not fit the windows' boxes: wrapping titles and sentences.
inline const QStringList TahomaNarrow = {QStringLiteral("Tahoma"), LiberationSans};
inline const QStringList Arial = {QStringLiteral("Arial"), LiberationSans};
inline const QStringList TimesNewRoman = {QStringLiteral("Times New Roman"), LiberationSerif};

/// True when the font database has `family` under that very name (letter case aside). A name that
/// fontconfig only maps onto another family ("Arial" onto Liberation Sans, "Sans Serif") is not installed.
///   Fonts::isInstalled("DejaVu Sans") #=> true
///   Fonts::isInstalled("Sans Serif")  #=> false
bool isInstalled(const QString &family);

/// The first installed family of `families`; DejaVu Sans when none of them is.
///   Fonts::family({"Tahoma", "DejaVu Sans"})       #=> "DejaVu Sans" where Tahoma is not installed
///   Fonts::family({"Tahoma", "Liberation Sans"})   #=> "Tahoma" where it is
///   Fonts::family({"Comic Sans MS"})               #=> "DejaVu Sans"
QString family(const QStringList &families);

/// A font of the first installed family of `families`, `pixelHeight` pixels high, bold or not.
///   Fonts::design(Fonts::Arial, 17, true) #=> Liberation Sans Bold 17 px without Arial
QFont design(const QStringList &families, int pixelHeight, bool bold = false);

/// The stand-ins this machine lacks, each named with its package; empty where all are installed.
///   Fonts::missingStandIns() #=> {"Liberation Serif (fonts-liberation2)"} without fonts-liberation2
QStringList missingStandIns();

} // namespace Fonts
