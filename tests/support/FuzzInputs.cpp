/*
 * Reads the files kept for one fuzz target into memory, corpus before regressions and by name
 * within each, so replays run in a stable order.
 */
#include "support/FuzzInputs.h"

#include <QDir>
#include <QFile>

namespace testsupport {

std::vector<std::pair<QString, QByteArray>> fuzzInputs(const char* target)
{
    std::vector<std::pair<QString, QByteArray>> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const QDir folder(
            QStringLiteral(ROMANEIO_SOURCE_DIR "/fuzz/%1/%2").arg(QLatin1String(kind), QLatin1String(target)));
        // A folder that does not exist lists no files and simply adds nothing.
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                inputs.emplace_back(file.fileName(), file.readAll());
        }
    }
    return inputs;
}

} // namespace testsupport
