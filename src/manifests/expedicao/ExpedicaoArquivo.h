#pragma once
// An order's expedition file in its customer's layout: the value rules of each field and the writing of
// the file kinds T, P, F, I (text), E (CSV) and J (JSON), in the ANSI code page with CR LF.
#include <QString>
#include <QVariant>

#include <vector>

namespace platform::data {
class Query;
class Session;
} // namespace platform::data

namespace manifests::expedicao {

// One field of the layout: the data column it reads, the name files give it and its mask or fixed text.
struct CampoLayout {
    QString campo;
    QString descricao;
    QString formato;
};

// The order's scanned data: one value per layout field, in layout order, for every data row.
struct DadosExpedicao {
    std::vector<CampoLayout> campos;
    std::vector<bool> numericas; // per field: the data column is a number
    std::vector<std::vector<QVariant>> linhas;
};

// The data of the order for the layout's fields. A field whose column the data view lacks raises
// std::runtime_error naming it (layout data never becomes SQL).
DadosExpedicao lerDadosExpedicao(platform::data::Session& session, const std::vector<CampoLayout>& campos,
                                 double sequencialPedido);

// The file extension of a kind letter, or empty when the kind writes no file.
QString extensaoArquivo(const QString& formato);

// Writes the file of the kind (the database formats the masked values); answers false when the kind
// writes no file. campoAtual names the field being formatted ("3 - Peso Liquido") for the caller's
// message when a value fails.
bool gravarArquivoExpedicao(platform::data::Session& session, const QString& formato, const DadosExpedicao& dados,
                            const QString& caminho, QString& campoAtual);

} // namespace manifests::expedicao
