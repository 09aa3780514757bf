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

// The host's options. A word after one dash is an option's name, as in Qt's own (-stylesheet, -reverse),
// so that none reads as a cluster of letters.
void addOptions(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("Quillora host: opens the load-manifest module on a database.\n"
                                                    "Qt's own options (-platform, -style, -stylesheet, -reverse) "
                                                    "are taken as by any Qt application."));
    parser.addHelpOption();
    parser.addOptions({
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
    });
}

} // namespace

HostOptions parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // An option the host does not know may be Qt's: the application takes those, and refuses the rest
    // (refuseUnknownOptions).
    if (!parser.parse(arguments) && parser.unknownOptionNames().isEmpty())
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

void refuseUnknownOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments))
        usageError(parser, parser.errorText());
}
