// The file change counter of a database's main file, read off its header.
#include "suitedb/suitedb.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace suitedb {

quint32 mainFileChanges(const QString& folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("main.db")));
    if (!f.open(QIODevice::ReadOnly) || !f.seek(24)) // the counter's place in SQLite's header
        return 0;
    const QByteArray b = f.read(4);
    return b.size() == 4 ? qFromBigEndian<quint32>(b.constData()) : 0;
}

} // namespace suitedb
