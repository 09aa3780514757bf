/*
 * Formats CSV lines and JSON documents in memory and writes both kinds of file through one helper,
 * so a failed write leaves the previous file as it was; JSON is also read back here.
 */
#include "platform/export/TextFiles.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace platform::exporting {

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The order counts: commit() renames the temporary file over the target only after every byte
    // was accepted. On a throw, the QSaveFile is destroyed uncommitted and discards its temporary
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace

void writeUtf8Lines(const QString& path, const QStringList& lines, Utf8Bom bom)
{
    QByteArray bytes;
    if (bom == Utf8Bom::With)
        bytes += "\xEF\xBB\xBF";
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    writeBytes(path, bytes);
}

QString csvLine(const QStringList& fields, QChar separator)
{
    QString line;
    for (QString field : fields) {
        field.remove(separator);
        // Replaced before the single characters, so that a CR LF pair becomes one blank and not
        // two.
        field.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        field.replace(QLatin1Char('\r'), QLatin1Char(' '));
        field.replace(QLatin1Char('\n'), QLatin1Char(' '));
        // The last field gets a separator too: "a;b" and "c" give "ab;c;".
        line += field + separator;
    }
    return line;
}

void writeJsonFile(const QString& path, const nlohmann::ordered_json& document)
{
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw.
    const std::string text = document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    writeBytes(path, QByteArray(text.data(), qsizetype(text.size())));
}

nlohmann::ordered_json readJsonFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // A BOM some editors put in front is no part of the JSON.
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return nlohmann::ordered_json::parse(bytes.constData() + skip, bytes.constData() + bytes.size());
}

} // namespace platform::exporting
