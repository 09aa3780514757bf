#pragma once
// The CSV export of chosen fields: a UTF-8 file (with its byte-order mark) of ";"-ended values.
#include <QString>

namespace platform::data {
class Dataset;
}

namespace base {

// `campos` is a JSON array of {"campo": field name, "descricao": column heading}. Objects naming no
// field of the dataset are skipped. The header holds the headings; then one line per record from the
// current one to the end. Values never carry ";" or a line break into the file. Throws the JSON
// library's error for a malformed array and std::runtime_error when the file cannot be written.
void Exporta_CsvCampos(platform::data::Dataset& dados, const QString& caminho, const QString& campos);

} // namespace base
