#pragma once
// The host's command line.
#include <QString>

struct HostOptions {
    QString databaseFolder;  // the embedded database; default: the demo database in the user's data folder
    bool defaultDatabase = false;  // databaseFolder is that default
    QString oracleName;      // set: connect to this Oracle database (Qt's QOCI driver) instead
    QString oracleUser;
    int language = 1;
    QString open;            // "romaneio", "fretes" or "pedido": open that screen (with screenshot: save it, quit)
    QString screenshot;
};

// Reads the arguments; on a usage error prints it and exits.
HostOptions parseOptions(const QStringList& arguments);
