/*
 * Prints orders as plain text on fixed lines, one or two to a page. Every position is counted from
 * s, the start line of the current block: cabecalho fills the top, the item lines follow, and two
 * closing texts end it. When the items run out of room, continua marks the page and starts
 * another, and printing goes on in the upper block.
 */
#include "orders/impressao/PedidoMatricial.h"

#include "orders/impressao/RelatoriosPedido.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/report/TextPrinter.h"
#include "platform/report/ValueFormat.h"

namespace orders::impressao {

namespace {

constexpr int kUltimaColuna = 80;
constexpr int kInicioSegundoPedido = 35;
constexpr int kPrimeiraLinhaItens = 10; // relative to the block's start line
constexpr int kUltimaLinhaItens = 28;
constexpr int kLinhaContinuacao = 29;

QString texto(platform::data::Dataset& ds, const char* campo)
{
    return ds.fieldByName(QString::fromLatin1(campo))->asString();
}

// Uses offsets 1 to 9 only, which leaves the items free to start at offset 10.
void cabecalho(platform::report::TextPrinter& rd, platform::data::Dataset& p, int s)
{
    rd.Imp(s + 1, 2, QStringLiteral("PEDIDO ") + texto(p, "NUMERO_PEDIDO"));
    rd.ImpD(s + 1, kUltimaColuna,
            QStringLiteral("DATA ")
                + platform::report::formatValue(p.fieldByName(QStringLiteral("DATA_EMISSAO"))->value(),
                                                QStringLiteral("dd/mm/yyyy")));
    rd.LinhaH(s + 2, 1, kUltimaColuna);
    rd.Imp(
        s + 3, 2,
        (QStringLiteral("CLIENTE    ") + texto(p, "CODIGO_CLIENTE") + QStringLiteral(" - ") + texto(p, "NOME_CLIENTE"))
            .left(49));
    rd.Imp(s + 3, 50, (QStringLiteral("VENDEDOR ") + texto(p, "NOME_FANTASIA_REPRESENTANTE")).left(40));
    rd.Imp(s + 4, 2, QStringLiteral("ENDERECO   ") + texto(p, "CLIENTE_ENDERECO_NUMERO"));
    rd.Imp(s + 4, 50, QStringLiteral("BAIRRO   ") + texto(p, "CLIENTE_BAIRRO"));
    rd.Imp(s + 5, 2,
           QStringLiteral("CIDADE     ") + texto(p, "CLIENTE_CIDADE") + QStringLiteral("-") + texto(p, "CLIENTE_UF"));
    rd.Imp(s + 5, 50, QStringLiteral("FONE     ") + texto(p, "FONE_CLIENTE"));
    rd.Imp(s + 6, 2,
           QStringLiteral("COND PAGTO ") + texto(p, "DESCRICAO_CONDICAO_PAGAMENTO") + QStringLiteral(" - ")
               + texto(p, "ESPECIE_COBRANCA"));
    rd.LinhaH(s + 7, 1, kUltimaColuna);
    rd.Imp(s + 8, 2, QStringLiteral("PRODUTO"));
    rd.Imp(s + 8, 10, QStringLiteral("DESCRIÇÃO"));
    rd.Imp(s + 8, 52, QStringLiteral("UNID."));
    rd.Imp(s + 8, 60, QStringLiteral("QTDE"));
    rd.ImpD(s + 8, kUltimaColuna, QStringLiteral("UNITÁRIO"));
    rd.LinhaH(s + 9, 1, kUltimaColuna);
}

// Leaves s as it is, so the caller must set it back to 1 for the new page.
void continua(platform::report::TextPrinter& rd, int s)
{
    rd.ImpD(s + kLinhaContinuacao, kUltimaColuna, QStringLiteral("**Continua**"));
    rd.Novapagina();
}

} // namespace

// abreItens is called once for each order, after pedidos has moved to it, and must load that
// order's items into itens. With no orders nothing is printed.
void ImprimePedidoMatricial(platform::report::TextPrinter& rd, platform::data::Dataset& pedidos,
                            platform::data::Dataset& itens, const std::function<void()>& abreItens, bool umPorPagina)
{
    using platform::report::formatValue;
    int s = 1;
    bool primeiro = true;
    for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
        if (!primeiro) {
            // Two orders share a page: the second starts half way down; after it, a new page.
            if (!umPorPagina && s == 1) {
                s = kInicioSegundoPedido;
            } else {
                rd.Novapagina();
                s = 1;
            }
        }
        primeiro = false;
        cabecalho(rd, pedidos, s);
        abreItens();
        // Chosen after the items are loaded and once for the order, so all its prices share one
        // format.
        const QString formatoPreco = QtdeDecimal(itens) < 3 ? QStringLiteral(",0.00#") : QStringLiteral(",0.0000#");
        int linha = s + kPrimeiraLinhaItens;
        for (itens.first(); !itens.eof(); itens.next()) {
            if (linha > s + kUltimaLinhaItens) {
                continua(rd, s);
                s = 1;
                linha = s + kPrimeiraLinhaItens + 1;
            }
            rd.Imp(linha, 2, texto(itens, "CODIGO_PRODUTO"));
            // Forty characters from column 10 end at 49, short of the unit at 52.
            rd.Imp(linha, 10, texto(itens, "NOME").left(40));
            rd.Imp(linha, 52, texto(itens, "TIPO_UNIDADE_MEDIDA_PRODUTO"));
            rd.Imp(linha, 60,
                   formatValue(itens.fieldByName(QStringLiteral("QUANTIDADE"))->value(), QStringLiteral(",0.00#")));
            rd.ImpD(linha, kUltimaColuna,
                    formatValue(itens.fieldByName(QStringLiteral("VALOR_UNITARIO"))->value(), formatoPreco));
            ++linha;
        }
        // The closing texts take the last two lines of the block; an item on the first of them pushes
        // them to the next page.
        if (linha > s + kUltimaLinhaItens) {
            continua(rd, s);
            s = 1;
        }
        rd.Imp(s + kUltimaLinhaItens, 3, QStringLiteral("FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA"));
        rd.Imp(s + kLinhaContinuacao, 3, QStringLiteral("NAO ACEITAREMOS RECLAMACOES POSTERIORES"));
    }
}

} // namespace orders::impressao
