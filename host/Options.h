#pragma once
// The host's command line.
#include <QString>

struct HostOptions {
    QString databaseFolder;       // the embedded database; default: the demo database in the user's data folder
    bool defaultDatabase = false; // databaseFolder is that default
    QString oracleName;           // set: connect to this Oracle database (Qt's QOCI driver) instead
    QString oracleUser;
    int language = 1;
    QString open;       // a screen's name (ScreenOpeners.h): open it
    QString openKey;    // its key, when it takes one
    QString screenshot; // with open: save a picture of the screen and quit
};

// Reads the arguments before the application is made; --help prints the help and exits, a usage error (an
// option neither the host nor Qt knows among them) prints it and exits with 2. Needs only a
// QCoreApplication, so it works without a display. Qt's own options (-stylesheet, -style, -platform) are
// left for the application to take.
HostOptions parseOptions(const QStringList& arguments);
