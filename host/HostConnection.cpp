/*
 * Returns the first open connection whose name starts with "Host#", and throws when there is none.
 */
#include "HostConnection.h"

#include <QStringList>

#include <stdexcept>

QSqlDatabase hostConnection()
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith(QLatin1String("Host#")))
            continue;
        // False keeps the lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    throw std::runtime_error("A sessão do banco de dados do sistema não está aberta.");
}
