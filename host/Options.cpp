#include "Options.h"

#include "ScreenOpeners.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void usageError(const QCommandLineParser& parser, const QString& message)
{
    std::fprintf(stderr, "%s\n\n%s", qPrintable(message), qPrintable(parser.helpText()));
    std::exit(2);
}

// The options of the host itself.
QList<QCommandLineOption> hostOptions()
{
    return {
        {QStringLiteral("db"), QStringLiteral("Database folder (created with the demo data when missing)."),
         QStringLiteral("DIR")},
        {QStringLiteral("oracle"),
         QStringLiteral("Connect to this Oracle database (TNS name or host:port/service) "
                        "through Qt's QOCI driver; the password comes from QUILLORA_DB_PASSWORD."),
         QStringLiteral("NAME")},
        {QStringLiteral("user"), QStringLiteral("Oracle user name (with --oracle)."), QStringLiteral("USER")},
        {QStringLiteral("language"), QStringLiteral("Interface language: 1 Portuguese, 2 Spanish, 3 English."),
         QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("open"),
         QStringLiteral("Open this screen (N: a manifest's number):\n") + screenHelp().join(u'\n'),
         QStringLiteral("SCREEN")},
        {QStringLiteral("screenshot"), QStringLiteral("With --open: save a screenshot of the screen and quit."),
         QStringLiteral("FILE.png")},
    };
}

// The host's options. A word after one dash is an option's name, as in Qt's own (-stylesheet, -reverse),
// so that none reads as a cluster of letters.
void addOptions(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Quillora host: opens the load-manifest module on a database.\n"
                                                    "Qt's own options (-platform, -style, -stylesheet, -reverse) "
                                                    "are taken as by any Qt application."));
    parser.addHelpOption();
    parser.addOptions(hostOptions());
}

// Qt's own options, which the application takes from the command line (with one dash or two): those that
// take the next word as their value (or one after "="), and those that stand alone. Known here, an option
// of neither Qt nor the host is refused before Qt needs a display.
const QStringList& qtValueOptions()
{
    static const QStringList names =
        QStringLiteral("platform platformpluginpath platformtheme plugin qwindowgeometry qwindowicon qwindowtitle "
                       "session style stylesheet qmljsdebugger display geometry title icon name visual fontengine "
                       "dialogs")
            .split(u' ');
    return names;
}

const QStringList& qtFlagOptions()
{
    static const QStringList names = QStringLiteral("reverse widgetcount testability nograb dograb").split(u' ');
    return names;
}

// The host's options that take a value: the word after one is its value, whatever it looks like.
const QStringList& hostValueOptions()
{
    static const QStringList names = [] {
        QStringList out;
        for (const QCommandLineOption& o : hostOptions())
            if (!o.valueName().isEmpty())
                out << o.names();
        return out;
    }();
    return names;
}

// The arguments without Qt's own options and their values.
QStringList withoutQtOptions(const QStringList& arguments, QString* error)
{
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (i > 0 && a == u"--") { // the words after it are no options
            out << arguments.mid(i);
            break;
        }
        if (i == 0 || !a.startsWith(u'-') || a == u"-") {
            out << a;
            continue;
        }
        const QString option = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString name = option.section(u'=', 0, 0);
        if (qtValueOptions().contains(name)) {
            if (!option.contains(u'=') && ++i == arguments.size())
                *error = QStringLiteral("Missing value after '%1'.").arg(a);
            continue;
        }
        if (qtFlagOptions().contains(option))
            continue;
        out << a;
        if (hostValueOptions().contains(option) && i + 1 < arguments.size())
            out << arguments.at(++i);
    }
    return out;
}

} // namespace

HostOptions parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // Qt's own options are the application's to take.
    QString error;
    const QStringList own = withoutQtOptions(arguments, &error);
    if (!error.isEmpty())
        usageError(parser, error);
    if (!parser.parse(own))
        usageError(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);

    HostOptions o;
    o.databaseFolder = parser.value(QStringLiteral("db"));
    o.defaultDatabase = o.databaseFolder.isEmpty();
    if (o.defaultDatabase)
        o.databaseFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                               .filePath(QStringLiteral("demo"));
    o.databaseFolder = QDir(o.databaseFolder).absolutePath();
    o.oracleName = parser.value(QStringLiteral("oracle"));
    o.oracleUser = parser.value(QStringLiteral("user"));
    if (!o.oracleName.isEmpty() && o.oracleUser.isEmpty())
        usageError(parser, QStringLiteral("--oracle needs --user."));
    bool ok = false;
    o.language = parser.value(QStringLiteral("language")).toInt(&ok);
    if (!ok)
        usageError(parser, QStringLiteral("--language takes a number."));
    o.screenshot = parser.value(QStringLiteral("screenshot"));
    if (parser.isSet(QStringLiteral("open"))) {
        QString error;
        const ScreenTarget target = parseScreenTarget(parser.value(QStringLiteral("open")), &error);
        if (target.name.isEmpty())
            usageError(parser, error);
        o.open = target.name;
        o.openKey = target.key;
    }
    if (!o.screenshot.isEmpty() && o.open.isEmpty())
        usageError(parser, QStringLiteral("--screenshot needs --open."));
    return o;
}
