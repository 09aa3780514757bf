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

} // namespace

HostOptions parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quillora host: opens the load-manifest module on a database."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Database folder (created with the demo data when missing)."),
                                QStringLiteral("DIR"));
    const QCommandLineOption oracle(
        QStringLiteral("oracle"),
        QStringLiteral("Connect to this Oracle database (TNS name or host:port/service) "
                       "through Qt's QOCI driver; the password comes from QUILLORA_DB_PASSWORD."),
        QStringLiteral("NAME"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Oracle user name (with --oracle)."),
                                  QStringLiteral("USER"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("Interface language: 1 Portuguese, 2 Spanish, 3 English."),
                                      QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption open(QStringLiteral("open"),
                                  QStringLiteral("Open this screen (N: a manifest's number):\n")
                                      + screenHelp().join(u'\n'),
                                  QStringLiteral("SCREEN"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("With --open: save a screenshot of the screen and quit."),
                                        QStringLiteral("FILE.png"));
    parser.addOptions({db, oracle, user, language, open, screenshot});
    parser.process(arguments);

    HostOptions o;
    o.databaseFolder = parser.value(db);
    o.defaultDatabase = o.databaseFolder.isEmpty();
    if (o.defaultDatabase)
        o.databaseFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                               .filePath(QStringLiteral("demo"));
    o.databaseFolder = QDir(o.databaseFolder).absolutePath();
    o.oracleName = parser.value(oracle);
    o.oracleUser = parser.value(user);
    if (!o.oracleName.isEmpty() && o.oracleUser.isEmpty())
        usageError(parser, QStringLiteral("--oracle needs --user."));
    bool ok = false;
    o.language = parser.value(language).toInt(&ok);
    if (!ok)
        usageError(parser, QStringLiteral("--language takes a number."));
    o.screenshot = parser.value(screenshot);
    if (parser.isSet(open)) {
        QString error;
        const ScreenTarget target = parseScreenTarget(parser.value(open), &error);
        if (target.name.isEmpty())
            usageError(parser, error);
        o.open = target.name;
        o.openKey = target.key;
    }
    if (!o.screenshot.isEmpty() && o.open.isEmpty())
        usageError(parser, QStringLiteral("--screenshot needs --open."));
    return o;
}
