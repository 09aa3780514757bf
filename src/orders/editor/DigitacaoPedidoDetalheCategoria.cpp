// The order's category: its search, its check on leaving, the default a customer brings, the flags of the
// category query, and whether the header may still be changed before item work.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheCategoriaSql.h"
#include "orders/editor/NumeroDigitado.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QFrame>
#include <QGroupBox>
#include <QToolButton>

using orders::OrigemPedido;

namespace {

using orders::editor::numeroDe;
using orders::editor::numeroOuZero;

using platform::lit;

using orders::editor::parametrosCategoria;
using orders::editor::sqlCategorias;
using orders::editor::UsoCategoria;

} // namespace

// Ties the category and price table fields to their handlers. Each field has a button click, a
// check on leaving, and a search key bound to the same button, so keyboard and mouse searches
// share one handler.
void TF_DigitacaoPedidoDetalhe::wireCategoria()
{
    using platform::ui::connectGuarded;
    connectGuarded(B_Categoria, &QToolButton::clicked, this, [this] { B_CategoriaClick(); });
    platform::ui::setOnExit(DBEdit3, [this] { DBEdit3Exit(); });
    platform::ui::bindSearchKey(DBEdit3, B_Categoria);
    connectGuarded(B_TabelaPreco, &QToolButton::clicked, this, [this] { B_TabelaPrecoClick(); });
    platform::ui::setOnExit(DBEdit5, [this] { DBEdit5Exit(); });
    platform::ui::bindSearchKey(DBEdit5, B_TabelaPreco);
}

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick()
{
    platform::ui::setFocusIfCan(DBEdit3);
    const QString sql = sqlCategorias(vFiltroCategoriaVenda, UsoCategoria::Pesquisa);
    // No statement for this filter means there is nothing to search, so the field stays as it was.
    if (sql.isEmpty())
        return;
    PesquisaParametros parametros = parametrosCategoria(vFiltroCategoriaVenda, campo("CODIGO_REPRESENTANTE")->value(),
                                                        campo("CODIGO_CLIENTE")->value());
    // The search also takes the company, on top of the parameters shared with the validation in
    // DBEdit3Exit, which adds PEDIDO instead.
    parametros.emplace_back(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->value());
    const QVariant categoria = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), parametros);
    // A search that ends without a choice gives an invalid or null value, and the current category
    // is kept.
    if (!categoria.isValid() || categoria.isNull())
        return;
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(categoria);
    // Calls the exit check directly, so a picked category gets the same validation, description
    // and tabs as a typed one without waiting for the focus to move.
    DBEdit3Exit();
}

// Validates the category and brings everything that depends on it up to date: tabs, description,
// credit, return note, SEFAZ group and, if so configured, the charge species. It serves the
// field's exit, the search and the customer's default category.
void TF_DigitacaoPedidoDetalhe::DBEdit3Exit()
{
    platform::data::Field* categoria = campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    // Judged by the text on screen, not by the field. The description is cleared only while the
    // record is being edited or inserted, because merely browsing must not write to it.
    if (DBEdit3->text().trimmed().isEmpty()) {
        if (editando() || inserindo())
            campo("DESCRICAO_CATEGORIA")->clear();
        return;
    }
    // Leaving the field on an unchanged record, or with a null or zero category, skips the queries
    // and the validation. The steps after this block still run.
    if (!categoria->isNull() && categoria->asFloat() != 0 && RegistroAlterado(MainTable)) {
        AtualizaAbasCategoria();
        // The lookup is limited to active categories, so an inactive one does not supply its
        // description.
        campo("DESCRICAO_CATEGORIA")
            ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("ativa = 1"),
                                  categoria->value()));
        const QString sql = sqlCategorias(vFiltroCategoriaVenda, UsoCategoria::Validacao);
        PesquisaParametros valores = parametrosCategoria(vFiltroCategoriaVenda, campo("CODIGO_REPRESENTANTE")->value(),
                                                         campo("CODIGO_CLIENTE")->value());
        valores.emplace_back(QStringLiteral("PEDIDO"), categoria->value());
        // Without a statement for the filter there is no query object, and the category counts as
        // not found. Testing the pointer first keeps isEmpty from being called on null.
        const auto q = sql.isEmpty() ? nullptr : frame::openQueryWith(sql, valores);
        const bool encontrada = q && !q->isEmpty();
        Cabecalho.Categoria_OK = encontrada;
        Credito.AtualizaCreditoCliente();
        // A category that bills missing products needs the return note it replaces.
        if (!encontrada || q->fieldByName(QStringLiteral("FATURAMENTO_PRODUTO_FALTA"))->asInteger() != 1) {
            if (!campo("NOTA_DEVOLUCAO")->isNull())
                campo("NOTA_DEVOLUCAO")->clear();
            entrega_->pnlNotaDevolucao->setVisible(false);
            Itens.NotaDevolucaoExibida = false;
            // With no return note required the check counts as passed. In the other branch it
            // starts as false, so a note has to be confirmed for the newly chosen category.
            Cabecalho.NotaDevolucao_Ok = true;
        } else {
            entrega_->pnlNotaDevolucao->setVisible(true);
            Itens.NotaDevolucaoExibida = true;
            Cabecalho.NotaDevolucao_Ok = false;
        }
        // The message comes after Categoria_OK and the return note are settled, so the header
        // already reflects the rejected category when the user reads it.
        if (!encontrada)
            platform::ui::refuse(
                QStringLiteral("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                               "Representante, ou se está ativa!"),
                platform::ui::MsgKind::Warning, DBEdit3);
        Q_Categoria->close();
        Q_Categoria->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).setValue(categoria->value());
        Q_Categoria->open();
        gbConsultaSefaz->setVisible(Cabecalho.ativaConsultaSEFAZ(categoria->asFloat()));
        adicionaSeCabecalhoCompleto();
    }
    // From here on the steps also run for an unchanged category; only an empty field has returned
    // earlier.
    ExibeNumeroNotaReservado();
    AjustaAlturaCabecalho();
    if (Cabecalho.parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() == 1 && RegistroAlterado(MainTable)) {
        // Category and DBEdit4 are read from the text of their controls, through a helper that
        // falls back to zero, while payment condition and company come from the fields.
        const double especie = Cabecalho.buscaEspecieCobrancaPadrao(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asFloat(),
                                                                    numeroOuZero(DBEdit3), numeroOuZero(DBEdit4),
                                                                    campo("CODIGO_EMPRESA")->asFloat());
        // The derived species brings its type and minimum too, so that no stale card type outlives it.
        campo("ID_ESPECIE_COBRANCA")->setAsFloat(especie);
        if (!Cabecalho.especieDerivada(especie))
            campo("DESCRICAO_ESPECIE_COBRANCA")->clear();
        // Field and button are locked together, so that the species derived from the configuration
        // cannot be replaced by typing or by searching.
        DBEdit11->setReadOnly(true);
        B_EspeciePagamento->setEnabled(false);
    }
}

// Brings in the customer's default category. It does nothing once sair is set, and a category
// already present on an unchanged record is not touched.
void TF_DigitacaoPedidoDetalhe::CategoriaPadraoCliente()
{
    if (sair || !(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->isNull() || RegistroAlterado(MainTable)))
        return;
    // The exit check runs only when the header object reports success, so that the default goes
    // through the same updates as a typed category.
    if (Cabecalho.CategoriaPadraoCliente(vFiltroCategoriaVenda, inserindo()))
        DBEdit3Exit();
    Cabecalho.Categoria_OK = campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat() != 0;
}

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(platform::data::Dataset& DataSet)
{
    const bool linha = !DataSet.isEmpty();
    // The flag counts only under METODO_M: a category with INFORMAR_QTDE_AUX_MOV_ESTOQUE = 1 still
    // gives 0 under another billing method. An empty result also gives 0, which drops the previous
    // category's value.
    Cabecalho.vExigeInfQtdeAuxiliar =
        linha && Cabecalho.vCalculoFaturamento == u"METODO_M"
            ? int(DataSet.fieldByName(QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"))->asInteger())
            : 0;
    // Only a value of exactly 1 on an existing row turns the quota check on.
    Cabecalho.vValidarCotaEstoqueComercial =
        linha && DataSet.fieldByName(QStringLiteral("UTILIZA_COTA_ESTOQUE"))->asInteger() == 1;
    ExibeDistribuirPedidoFilho();
}

// The statements of the category field, for each category filter.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheCategoria()
{
    using platform::data::Runs;
    platform::data::StatementList out;
    // Each use is paired with the label that appears in its statement's name, for example
    // "TF_DigitacaoPedidoDetalhe.ValidaCategoria (filter 2)".
    const std::pair<UsoCategoria, const char*> usos[] = {{UsoCategoria::Pesquisa, "PesquisaCategoria"},
                                                         {UsoCategoria::Validacao, "ValidaCategoria"},
                                                         {UsoCategoria::Padrao, "CategoriaPadrao"}};
    for (const auto& uso : usos)
        for (int filtro = 0; filtro <= 3; ++filtro)
            out.emplace_back(
                QStringLiteral("TF_DigitacaoPedidoDetalhe.%1 (filter %2)").arg(lit(uso.second)).arg(filtro),
                sqlCategorias(filtro, uso.first), Runs::OnDemand);
    return out;
}
