#pragma once
// UTF-8 text files: CSV lines and JSON documents.
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace platform::exporting {

enum class Utf8Bom { Without, With };

// The lines, each ended by CR LF, replacing the file. Throws std::runtime_error on failure.
void writeUtf8Lines(const QString& path, const QStringList& lines, Utf8Bom bom);

// One CSV line: each field followed by the separator. A field never carries the separator or a line
// break into the file (the separator is dropped, a line break becomes a blank), so columns stay aligned.
QString csvLine(const QStringList& fields, QChar separator = QLatin1Char(';'));

// Compact JSON on one line, plain UTF-8 without \u escapes, no BOM, replacing the file.
void writeJsonFile(const QString& path, const nlohmann::ordered_json& document);
// Throws std::runtime_error when the file cannot be read, nlohmann's parse_error when it is not JSON.
nlohmann::ordered_json readJsonFile(const QString& path);

} // namespace platform::exporting
