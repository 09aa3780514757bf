#pragma once
// The statements of the add-to-manifest dialogs and what tells the two dialogs apart: the plain dialog
// lists closed orders (optionally the register's selection and the user's own orders), the loading-order
// dialog every order not cancelled of the period; they value items and count marchant orders a little
// differently, show different columns and carry their own program tag.
#include <QString>

#include <vector>

namespace manifests::adiciona {

struct Coluna {
    const char* campo;
    const char* titulo;
};

struct Variante {
    bool carregamento;
    const char* tag; // "/*PRG# 0231*/" or "/*PRG# 6544*/"
    const char* caption;
    std::vector<Coluna> colunasPedidos;
    std::vector<Coluna> colunasRomaneio;
    bool ordenaRomaneio; // title-click sort also in the manifest's grid
};

const Variante& varianteSimples();
const Variante& varianteCarregamento();

// The available-orders list: by sales region or team, with or without the delivery-date filter.
QString sqlPedidos(const Variante& v, bool regiao, bool filtroData);
// The manifest's orders (:CODIGO_EMPRESA, :ROMANEIO), in loading order, POSICAO their rank.
QString sqlPedidoRomaneio(const Variante& v);
// The largest position on a manifest (:sequencial_romaneio).
QString sqlOrdemCarregamento(const Variante& v);
// The marchant orders on a manifest (:SEQUENCIAL_ROMANEIO).
QString sqlMarchant(const Variante& v);
// The weight of the listed orders (IN list of integer keys).
QString sqlPeso(const Variante& v, const QString& clausula);

} // namespace manifests::adiciona
