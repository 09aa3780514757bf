#pragma once
// One remittance or return file of the engine with the titles it carries. It writes the remittance file of
// its titles and reads a return file into titles through the bank of the first title or of the file, and
// makes a plain-text report of its titles.
#include "boleto/TgbTituloList.h"
#include "boleto/Tipos.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace boleto {

enum TLayoutArquivo : std::uint8_t { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento : std::uint8_t { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

class TgbCobranca {
public:
    TgbCobranca() = default;
    TgbCobranca(const TgbCobranca&) = delete;
    TgbCobranca& operator=(const TgbCobranca&) = delete;

    QString NomeArquivo;
    int NumeroArquivo = 0;
    TDateTime DataArquivo;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TgbTituloList Titulos;

    // Writes the remittance file of the titles to NomeArquivo, replacing it, when the bank produced one;
    // the bank's answer.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos; false for a file of fewer than three lines.
    bool LerRetorno();
    // The report of the file and its titles, built anew on each call.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }
};

} // namespace boleto
