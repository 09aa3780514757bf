/*
 * Turns a JSON choice of fields into a CSV file: the choice is resolved against the dataset first,
 * then the remaining records are gathered as lines in memory, and the file is written last. An
 * error while parsing or reading therefore leaves before any output is written.
 */
#include "base/ExportaCsv.h"

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/export/TextFiles.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

namespace base {

void Exporta_CsvCampos(platform::data::Dataset& dados, const QString& caminho, const QString& campos)
{
    const nlohmann::json lista = nlohmann::json::parse(campos.toStdString());
    if (!lista.is_array())
        throw std::runtime_error("A lista de campos não é um array JSON.");

    std::vector<const platform::data::Field*> colunas;
    QStringList cabecalho;
    for (const nlohmann::json& item : lista) {
        const QString campo = QString::fromStdString(item.at("campo").get<std::string>());
        const QString descricao = QString::fromStdString(item.at("descricao").get<std::string>());
        // Column and heading are added together, so a skipped name drops both and the header stays
        // aligned with the values.
        if (const platform::data::Field* f = dados.findField(campo)) {
            colunas.push_back(f);
            cabecalho << descricao;
        }
    }

    QStringList linhas{platform::exporting::csvLine(cabecalho)};
    dados.disableControls();
    try {
        for (; !dados.eof(); dados.next()) {
            QStringList valores;
            for (const platform::data::Field* f : colunas)
                valores << f->asString();
            linhas << platform::exporting::csvLine(valores);
        }
    } catch (...) {
        // Balances disableControls when a read fails, before the error goes on to the caller.
        dados.enableControls();
        throw;
    }
    dados.enableControls();
    platform::exporting::writeUtf8Lines(caminho, linhas, platform::exporting::Utf8Bom::With);
}

} // namespace base
