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

enum class UsoCategoria { Pesquisa, Validacao, Padrao };

// The statement of one use for the company's category filter: 0 the agent's categories, 1 the customer's,
// 2 both with the agent's first, 3 both with the customer's first; none for any other filter.
QString sqlCategorias(int filtro, UsoCategoria uso)
{
    QString ligacoes;
    switch (filtro) {
    case 0: ligacoes = lit(orders::editor::kCategoriasRepresentante); break;
    case 1: ligacoes = lit(orders::editor::kCategoriasCliente); break;
    case 2:
    case 3:
        ligacoes = lit(orders::editor::kCategoriasRepresentante) + QStringLiteral("\n UNION ALL\n")
                   + lit(orders::editor::kCategoriasCliente);
        break;
    default: return {};
    }
    const bool ambos = filtro >= 2;
    QString sql = lit(uso == UsoCategoria::Validacao ? orders::editor::kValidaCategoria
                      : uso == UsoCategoria::Padrao  ? orders::editor::kCategoriaPadrao
                                                     : orders::editor::kPesquisaCategoria);
    sql.replace(QStringLiteral("/*CATEGORIAS*/"), ligacoes);
    sql.replace(QStringLiteral("/*DISTINCT*/"), ambos ? QStringLiteral("DISTINCT") : QString());
    sql.replace(QStringLiteral("/*AMBOS*/"), ambos ? lit(orders::editor::kColunasCategoriaAmbos) : QString());
    sql.replace(QStringLiteral("/*DECRESCENTE*/"), filtro == 2 ? QStringLiteral("DESC") : QString());
    return sql;
}

// The agent's and the customer's codes, as the category statements of the filter take them.
PesquisaParametros parametrosCategoria(int filtro, const QVariant& representante, const QVariant& cliente)
{
    PesquisaParametros p;
    if (filtro != 1)
        p.emplace_back(QStringLiteral("REPRESENTANTE"), representante);
    if (filtro != 0)
        p.emplace_back(QStringLiteral("CLIENTE"), cliente);
    return p;
}

} // namespace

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
    if (sql.isEmpty())
        return;
    PesquisaParametros parametros = parametrosCategoria(vFiltroCategoriaVenda, campo("CODIGO_REPRESENTANTE")->value(),
                                                        campo("CODIGO_CLIENTE")->value());
    parametros.emplace_back(QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->value());
    const QVariant categoria = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), parametros);
    if (!categoria.isValid() || categoria.isNull())
        return;
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(categoria);
    DBEdit3Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit()
{
    platform::data::Field* categoria = campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (DBEdit3->text().trimmed().isEmpty()) {
        if (editando() || inserindo())
            campo("DESCRICAO_CATEGORIA")->clear();
        return;
    }
    if (!categoria->isNull() && categoria->asFloat() != 0 && RegistroAlterado(MainTable)) {
        AtualizaAbasCategoria();
        campo("DESCRICAO_CATEGORIA")
            ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("ativa = 1"),
                                  categoria->value()));
        const QString sql = sqlCategorias(vFiltroCategoriaVenda, UsoCategoria::Validacao);
        PesquisaParametros valores = parametrosCategoria(vFiltroCategoriaVenda, campo("CODIGO_REPRESENTANTE")->value(),
                                                         campo("CODIGO_CLIENTE")->value());
        valores.emplace_back(QStringLiteral("PEDIDO"), categoria->value());
        const auto q = sql.isEmpty() ? nullptr : frame::openQueryWith(sql, valores);
        const bool encontrada = q && !q->isEmpty();
        Cabecalho.Categoria_OK = encontrada;
        Credito.AtualizaCreditoCliente();
        // A category that bills missing products needs the return note it replaces.
        if (!encontrada || q->fieldByName(QStringLiteral("FATURAMENTO_PRODUTO_FALTA"))->asInteger() != 1) {
            if (!campo("NOTA_DEVOLUCAO")->isNull())
                campo("NOTA_DEVOLUCAO")->clear();
            pnlNotaDevolucao->setVisible(false);
            Itens.NotaDevolucaoExibida = false;
            Cabecalho.NotaDevolucao_Ok = true;
        } else {
            pnlNotaDevolucao->setVisible(true);
            Itens.NotaDevolucaoExibida = true;
            Cabecalho.NotaDevolucao_Ok = false;
        }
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
    ExibeNumeroNotaReservado();
    AjustaAlturaCabecalho();
    if (Cabecalho.parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() == 1 && RegistroAlterado(MainTable)) {
        const double especie = Cabecalho.buscaEspecieCobrancaPadrao(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asFloat(),
                                                                    numeroOuZero(DBEdit3), numeroOuZero(DBEdit4),
                                                                    campo("CODIGO_EMPRESA")->asFloat());
        // The derived species brings its type and minimum too, so that no stale card type outlives it.
        campo("ID_ESPECIE_COBRANCA")->setAsFloat(especie);
        if (!Cabecalho.especieDerivada(especie))
            campo("DESCRICAO_ESPECIE_COBRANCA")->clear();
        DBEdit11->setReadOnly(true);
        B_EspeciePagamento->setEnabled(false);
    }
}

void TF_DigitacaoPedidoDetalhe::CategoriaPadraoCliente()
{
    if (sair || !(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->isNull() || RegistroAlterado(MainTable)))
        return;
    const QString sql = sqlCategorias(vFiltroCategoriaVenda, UsoCategoria::Padrao);
    if (!sql.isEmpty()) {
        const auto q =
            frame::openQueryWith(sql, parametrosCategoria(vFiltroCategoriaVenda, campo("CODIGO_REPRESENTANTE")->value(),
                                                          campo("CODIGO_CLIENTE")->value()));
        // A single candidate, or a default one sorted first.
        const bool escolhe = !q->isEmpty()
                             && (q->fieldByName(QStringLiteral("CATEGORIA_PEDIDO"))->asInteger() == 1
                                 || q->fieldByName(QStringLiteral("Padrão"))->asInteger() == 1);
        if (escolhe && (inserindo() || campo("SEQUENCIAL_CATEGORIA_PEDIDO")->isNull())) {
            campo("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(q->fieldByName(QStringLiteral("Código"))->value());
            campo("DESCRICAO_CATEGORIA")->setValue(q->fieldByName(QStringLiteral("Descrição"))->value());
            DBEdit3Exit();
        }
    }
    Cabecalho.Categoria_OK = campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat() != 0;
}

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(platform::data::Dataset& DataSet)
{
    const bool linha = !DataSet.isEmpty();
    Cabecalho.vExigeInfQtdeAuxiliar =
        linha && Cabecalho.vCalculoFaturamento == u"METODO_M"
            ? int(DataSet.fieldByName(QStringLiteral("INFORMAR_QTDE_AUX_MOV_ESTOQUE"))->asInteger())
            : 0;
    Cabecalho.vValidarCotaEstoqueComercial =
        linha && DataSet.fieldByName(QStringLiteral("UTILIZA_COTA_ESTOQUE"))->asInteger() == 1;
    ExibeDistribuirPedidoFilho();
}

// The statements of the category field, for each category filter.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheCategoria()
{
    using platform::data::Runs;
    platform::data::StatementList out;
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
