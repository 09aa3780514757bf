#pragma once
// The spreadsheet exports of the report-parameter screens, written as .xlsx files.
#include <QString>

#include <functional>

namespace platform::data {
class Dataset;
class Field;
} // namespace platform::data

namespace base {

// From the first record: row 0 the display names of the fields taken (consecutive columns), then one row
// per record with floats as numbers, integers as integers, dates as date-times and the rest as display
// text; a null value leaves its cell empty. The first sheet is "Relatório", followed by an empty one.
void Exporta_PlanilhaTipada(platform::data::Dataset& dados, const QString& caminho,
                            const std::function<bool(const platform::data::Field&)>& incluir);

// The first `colunas` fields (0: all) from the first record: row 0 the display names, then each value
// typed from its text (a number, else a date, else the text); columns widened to the names and values.
void Exporta_PlanilhaPorTexto(platform::data::Dataset& dados, const QString& caminho, int colunas);

} // namespace base
