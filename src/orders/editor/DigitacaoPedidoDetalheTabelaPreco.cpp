// The order's price table: the tables the order may use, its search and its checks on leaving (blocked,
// neither the customer's nor the agent's), its description and currency index, and the default a
// customer brings.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheCategoriaSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/WholeNumber.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"

#include <QToolButton>

namespace {

using platform::lit;

// Both callers pass the TABELA_PRECO_DESCENTRALIZADA setting as empresa and bind CODIGO_EMPRESA
// whichever way it is set.
QString comEmpresa(const char* sql, bool empresa) { return orders::PedidoCabecalho::comEmpresaTabela(sql, empresa); }

// The register's current company.
QVariant empresaRegistro(const orders::PedidoCabecalho& c)
{
    // Taken from the current row of Q_Empresa. This is not the order's own CODIGO_EMPRESA field,
    // which the blocked and ownership checks below bind instead.
    return c.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
}

// A company code written into a look-up's condition: a whole number, whatever the user's number format.
QString condicaoEmpresa(const QVariant& empresa)
{
    return QStringLiteral("CODIGO_EMPRESA = %1")
        .arg(platform::data::wholeNumber<qint64>(empresa.toDouble(), QStringLiteral("CODIGO_EMPRESA")));
}

// The item grid's unit columns follow the table's unit variation.
void colunasDaVariacao(platform::ui::DataGrid& grade, const platform::data::Field& variacao)
{
    // The two columns go together: a variation of 0 hides both, and one of 0.5 shows both.
    const bool mostra = variacao.asFloat() > 0;
    grade.setColumnVisible(QStringLiteral("QUANTIDADE_ITEM_FATOR"), mostra);
    grade.setColumnVisible(QStringLiteral("PRECO_MINIMO"), mostra);
}

} // namespace

// The columns are set from the order's VARIACAO_UNIDADE_VENDIDA field and not from the argument,
// so the header has to apply the table first. In the other order the grid would follow the
// previous table.
void TF_DigitacaoPedidoDetalhe::aplicaTabelaPreco(const QVariant& tipoQtdeNegociada,
                                                  const QVariant& variacaoUnidadeVendida)
{
    Cabecalho.aplicaTabelaPreco(tipoQtdeNegociada, variacaoUnidadeVendida);
    colunasDaVariacao(*cxGridItens, *campo("VARIACAO_UNIDADE_VENDIDA"));
}

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick()
{
    // A table picked in the search is put in the field and then sent through DBEdit5Exit() by
    // hand, so it meets the same checks as a typed number. Closing the search without a choice
    // returns before the field is touched.
    platform::ui::setFocusIfCan(DBEdit5);
    PesquisaParametros parametros;
    // The letter picks the statement, listed as (L) in the catalogue below. The call also fills
    // parametros, so the SQL and its parameters must go to the search together.
    const QString sql = Cabecalho.alimentaSqlTabelaPreco(QStringLiteral("L"), parametros);
    const QVariant tabela = F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgWordSearch, QString(), parametros);
    if (!tabela.isValid() || tabela.isNull())
        return;
    campo("NUMERO_TABELA")->setValue(tabela);
    DBEdit5Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit5Exit()
{
    using platform::ui::MsgKind;
    // The steps run from check to effect: the blocked check, the ownership check, then the price
    // type, the description and the currency index. The code after each refuse() counts on that
    // call not returning, since it goes on to read the row whose absence was just refused.
    const QString texto = DBEdit5->text().trimmed();
    // An emptied number takes its description with it, but the field is only written while the
    // order is being edited or inserted. TabelaPreco_OK keeps its value on this path.
    if (texto.isEmpty()) {
        if (editando() || inserindo())
            campo("DESCRICAO_TABELA_PRECO")->clear();
        return;
    }
    // An unchanged record is not checked again, so moving through the field of an order that is
    // only being read runs no query and sets no field.
    if (texto == u"0" || !RegistroAlterado(MainTable))
        return;
    const bool descentralizada = Cabecalho.parametro("TABELA_PRECO_DESCENTRALIZADA")->asInteger() == 1;
    const QVariant numero = campo("NUMERO_TABELA")->value();
    // With tables per company the number is looked for in the order's company, as the ownership check does.
    const auto ocorrencia =
        frame::openQueryWith(comEmpresa(orders::editor::kOcorrenciaTabelaPreco, descentralizada),
                             {{QStringLiteral("NUMERO_TABELA"), numero},
                              {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->value()}});
    // The occurrence is read by position, so it must stay the first column of the statement. A
    // number that finds no row passes here and is left to the ownership check, which refuses an
    // empty result.
    if (!ocorrencia->isEmpty() && ocorrencia->field(0)->asString() == u"B")
        platform::ui::refuse(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"),
                             MsgKind::Warning, DBEdit5);
    const auto pertence =
        frame::openQueryWith(comEmpresa(orders::editor::kTabelaPrecoPertence, descentralizada),
                             {{QStringLiteral("NUMERO_TABELA"), numero},
                              {QStringLiteral("REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->value()},
                              {QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->value()},
                              {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->value()}});
    if (pertence->isEmpty())
        platform::ui::refuse(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"),
                             MsgKind::Warning, DBEdit5);
    // The ownership row also carries the table's price type, negotiated quantity type and unit
    // variation, which saves another look-up.
    campo("TIPO_PRECO")->setValue(pertence->fieldByName(QStringLiteral("TIPO_PRECO"))->value());
    aplicaTabelaPreco(pertence->fieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->value(),
                      pertence->fieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->value());

    // In a company of country 5860 the table's currency index goes with its description.
    const bool comIndice = ValorConfigTorva(QStringLiteral("codigo_pais_empresa")).toString() == u"5860";
    // Either reason is enough to look the description up within a company, here the register's
    // current one. With neither, the condition stays empty and the table number alone identifies
    // the row.
    const QString condicao = descentralizada || comIndice ? condicaoEmpresa(empresaRegistro(Cabecalho)) : QString();
    campo("DESCRICAO_TABELA_PRECO")
        ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.TABELA_PRECO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("NUMERO_TABELA"), condicao, numero));
    if (comIndice) {
        const auto indice =
            frame::openQuery(lit(orders::editor::kIndiceTabelaPreco),
                             {{"NUMERO_TABELA", numero}, {"CODIGO_EMPRESA", empresaRegistro(Cabecalho)}});
        // Without an index row the dollar index goes back to 0 and empty values replace the
        // quantity type and variation applied from the ownership row a few lines above.
        if (indice->isEmpty()) {
            Cabecalho.vIndiceDolar = 0;
            aplicaTabelaPreco(QVariant(), QVariant());
        } else {
            Cabecalho.vIndiceDolar = indice->fieldByName(QStringLiteral("CODIGO_INDICE"))->asFloat();
            // The index name is added to the description set just before, so a table VAREJO with
            // index DOLAR reads "VAREJO - DOLAR". Looking the description up afresh each time
            // keeps the suffix from piling up.
            campo("DESCRICAO_TABELA_PRECO")
                ->setAsString(campo("DESCRICAO_TABELA_PRECO")->asString() + QStringLiteral(" - ")
                              + indice->fieldByName(QStringLiteral("DESCRICAO"))->asString());
            aplicaTabelaPreco(indice->fieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->value(),
                              indice->fieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->value());
        }
    }
    // Reached only after both checks have passed; an early return or a refusal leaves the flag as
    // it was. adicionaSeCabecalhoCompleto() comes last, when the table, its description and this
    // flag are in place.
    Cabecalho.TabelaPreco_OK = true;
    AtualizaQuantidadeNegociada();
    adicionaSeCabecalhoCompleto();
}

void TF_DigitacaoPedidoDetalhe::TabelaPrecoPadraoCliente()
{
    // The default is considered when the order has no table yet or its record has changed. An
    // unchanged order that already holds table 5 returns here and keeps it, as does a screen that
    // is being left.
    if (sair || !(campo("NUMERO_TABELA")->isNull() || RegistroAlterado(MainTable)))
        return;
    const orders::PedidoCabecalho::TabelaPadrao tabela = Cabecalho.TabelaPrecoPadraoCliente();
    if (tabela.tomada)
        colunasDaVariacao(*cxGridItens, *campo("VARIACAO_UNIDADE_VENDIDA"));
    // Whether the field and its search button accept input is set even when no default was taken,
    // because tabela.editavel is separate from tabela.tomada.
    orders::editor::editavel(DBEdit5, B_TabelaPreco, tabela.editavel);
}

// The statements of the price-table field.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheTabelaPreco()
{
    using namespace orders::editor;
    // The catalogue gets these statements with the company condition put in place of the marker,
    // so the listed text is the one used when tables are kept per company.
    const platform::data::CatalogStatement::Markers empresa{{"/*EMPRESA*/", kCondicaoEmpresaTabela}};
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_VerificaTabelaPrecoCliente", kVerificaTabelaPrecoCliente},
        {"TF_DigitacaoPedidoDetalhe.alimentaSqlTabelaPreco (L)", kTabelasRepresentanteLista,
         platform::data::Runs::OnDemand, empresa},
        {"TF_DigitacaoPedidoDetalhe.alimentaSqlTabelaPreco (P)", kTabelasRepresentanteProduto,
         platform::data::Runs::OnDemand, empresa},
        {"TF_DigitacaoPedidoDetalhe.OcorrenciaTabelaPreco", kOcorrenciaTabelaPreco, platform::data::Runs::OnDemand,
         empresa},
        {"TF_DigitacaoPedidoDetalhe.TabelaPrecoPertence", kTabelaPrecoPertence, platform::data::Runs::OnDemand,
         empresa},
        {"TF_DigitacaoPedidoDetalhe.IndiceTabelaPreco", kIndiceTabelaPreco},
        {"TF_DigitacaoPedidoDetalhe.TabelaPrecoPadraoCliente", kTabelaPrecoPadraoCliente,
         platform::data::Runs::OnDemand, empresa},
        {"TF_DigitacaoPedidoDetalhe.TabelaPrecoPadraoRepresentante", kTabelaPrecoPadraoRepresentante,
         platform::data::Runs::OnDemand, empresa},
    };
}
