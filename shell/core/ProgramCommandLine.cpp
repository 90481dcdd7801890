/*
 * Turns the argument list into one decision for the caller, without printing or exiting itself.
 * ParseProgramCommand declares the program's two options and Qt's standard ones to a parser, then
 * tests the outcome in a fixed order: parse errors, stray words, help, version, and otherwise a
 * plain run. Refusals go through refuse, which puts the program's name before the problem, and
 * writtenAs recovers an unknown option's spelling for that text.
 */
#include "shell/core/ProgramCommandLine.h"

#include "shell/core/ApplicationTitle.h"

#include <QCommandLineParser>

namespace {

// The standard options of QGuiApplication and QApplication: with a value, and without one.
const char *const QtOptionsWithValue[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                          "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                          "display",         "geometry",           "style",         "stylesheet",
                                          "qmljsdebugger"};
const char *const QtFlags[] = {"reverse", "widgetcount"};

const QString ProgramName = QStringLiteral("karvenik");

QString helpText() {
    return QStringLiteral("İstifadə: karvenik [seçimlər]\n"
                          "%1: əmək qanunvericiliyi üzrə sənədlər və onlarda axtarış.\n"
                          "\n"
                          "Seçimlər:\n"
                          "  -h, --help     bu yardımı göstərir\n"
                          "  -v, --version  proqramın versiyasını və kolleksiyanın nəşrini göstərir\n"
                          "\n"
                          "Hər Qt proqramının öz seçimləri də qəbul olunur: -platform, -display, -style və s.\n")
        .arg(ApplicationTitle());
}

// The argument as it was written for an option the parser did not know ("-bogus", "--bogus=1" as "--bogus").
QString writtenAs(const QStringList &arguments, const QString &name) {
    // The parser reports an unknown name without its dashes, so an argument is reduced to the same
    // form before comparing: "--bogus=1" is cut at the equals sign to "--bogus", then stripped to
    // "bogus", and the dashed form is returned on a match.
    for (const QString &argument : arguments) {
        if (!argument.startsWith(QLatin1Char('-'))) {
            continue;
        }
        const QString written = argument.section(QLatin1Char('='), 0, 0);
        QString bare = written;
        while (bare.startsWith(QLatin1Char('-'))) {
            bare.remove(0, 1);
        }
        if (bare == name) {
            return written;
        }
    }
    return QStringLiteral("--") + name;
}

ProgramCommand refuse(const QString &problem) {
    // One arg call puts in both texts, so a percent sign with a digit in what the user typed is
    // not taken for a placeholder.
    return {ProgramCommand::Action::Refuse,
            QStringLiteral("%1: %2\nSeçimlər üçün: %1 --help\n").arg(ProgramName, problem), 2};
}

} // namespace

ProgramCommand ParseProgramCommand(const QStringList &arguments, const QString &version,
                                   const std::function<QString()> &collectionLine) {
    QCommandLineParser parser;
    // Qt's options are written with one dash: "-platform" is one option, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(showVersion);
    // Naming a value makes the parser take the next word with the option; in "-platform offscreen"
    // the second word would otherwise count as a stray argument and be refused.
    for (const char *name : QtOptionsWithValue) {
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    }
    for (const char *name : QtFlags) {
        parser.addOption(QCommandLineOption(QLatin1String(name)));
    }
    // Unlike process, parse hands errors back instead of ending the program, and it needs no
    // application object.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            return refuse(QStringLiteral("naməlum seçim: %1").arg(writtenAs(arguments.mid(1), unknown.front())));
        }
        // A value missing after an option, or one given to an option that takes none.
        return refuse(QStringLiteral("seçimlər oxunmadı (%1)").arg(parser.errorText()));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(QStringLiteral("proqram arqument qəbul etmir: %1").arg(parser.positionalArguments().front()));
    }
    // Comes after the refusals, so "--help extra" is refused; with both options given, help wins
    // over version.
    if (parser.isSet(help)) {
        return {ProgramCommand::Action::ShowHelp, helpText(), 0};
    }
    if (parser.isSet(showVersion)) {
        QString text = QStringLiteral("%1 %2\n").arg(ApplicationTitle(), version);
        if (collectionLine) {
            text += collectionLine() + u'\n';
        }
        return {ProgramCommand::Action::ShowVersion, text, 0};
    }
    return {};
}
