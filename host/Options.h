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

// Reads the arguments before the application is made; --help prints the help and exits, a usage error
// prints it and exits with 2. Needs only a QCoreApplication, so it works without a display. Options it
// does not know are left for the application, which takes Qt's own (-stylesheet, -style, -platform).
HostOptions parseOptions(const QStringList& arguments);

// The arguments the application left once it took Qt's own: an option still among them is a usage error.
void refuseUnknownOptions(const QStringList& arguments);
