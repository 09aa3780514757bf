// Adding orders in the add-to-manifest dialogs: the marchant rules, the creation or choice of the manifest
// at the first add, the attach with its checks, the loading positions and the totals.
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/Statements.h"
#include "manifests/TF_AdicionaPedidoRomaneioBase.h"
#include "manifests/TF_DigitacaoPedidoSelecionaRomaneio.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using platform::lit;
using platform::data::Query;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

namespace {

// Adds orders to a manifest, from the click to the refreshed totals. The two button handlers hand
// row numbers to adiciona, which splits them with divide, lets regraMarchant decide which orders
// go on, and has escolheRomaneio create or pick a manifest when none is shown.
// IncluiPedidosRomaneio then checks and attaches them, either as one batch or, through
// adicionaUmAUm, one order per call. A stop travels up as platform::Abort, and two catch blocks
// tidy up before passing it on. The plain and the loading dialog share the code and part ways at
// carregamento().
const QString kMarchantErro =
    QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");

const char* const kFretePadrao =
    "SELECT /*PRG# 6544*/ P.FRETE_PADRAO FROM TORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

const char* const kInsereRomaneio = R"(Insert /*PRG# 6544*/ Into Torva_Ven.Romaneio
(Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto, codigo_objeto_custo, codigo_modalidade_frete)
values(:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, :Usuario_visto, :codigo_objeto_custo, :frete))";

const char* const kObjetoCustoPedido = R"(SELECT /*PRG# 0231*/ CODIGO_OBJETO_CUSTO
  FROM TORVA_VEN.CATEGORIA_PEDIDO C, TORVA_VEN.PEDIDO P
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
   AND C.CODIGO_OBJETO_CUSTO IS NOT NULL
   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// The first listed order whose category's cost object is not the manifest's.
const char* const kObjetoCustoDiferente = R"(SELECT /*PRG# 6544*/ P.SEQUENCIAL_PEDIDO
  FROM TORVA_VEN.PEDIDO P, TORVA_VEN.CATEGORIA_PEDIDO C, TORVA_VEN.ROMANEIO R
 WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND NVL(C.CODIGO_OBJETO_CUSTO, 0) <> NVL(R.CODIGO_OBJETO_CUSTO, 0)
   AND P.SEQUENCIAL_PEDIDO IN (%1)
 ORDER BY P.SEQUENCIAL_PEDIDO)";

// The order goes on only while it is on no manifest: another user may have taken it meanwhile.
const char* const kAtribui = R"(update /*PRG# 0231*/ torva_ven.pedido set 
     sequencial_romaneio = :sequencial_romaneio, 
     usuario_inclusao_romaneio = :usuario_inclusao_romaneio, 
     data_inclusao_romaneio = :data_inclusao_romaneio%1
where sequencial_pedido = :sequencial_pedido
  and sequencial_romaneio is null)";

const char* const kOrdemCarregamento =
    R"(update /*PRG# 0231*/ torva_ven.pedido set ordem_carregamento = :ordem_carregamento
where sequencial_pedido = :sequencial_pedido)";

const char* const kRenumera = R"(update /*PRG# 6544*/ torva_ven.pedido set ordem_carregamento = :ordem
where sequencial_pedido = :pedido)";

// Gives every listed order the same position, unlike kRenumera, which numbers a single order.
const char* const kNumeraAcao = R"(update /*PRG# 6544*/ torva_ven.pedido set ordem_carregamento = :ordem
where sequencial_pedido in (%1))";

// Going through qint64 keeps a large key in full digits instead of exponent notation.
QString chave(double pedido) { return QString::number(qint64(pedido)); }

// Keys 12 and 15 give "12,15"; an empty list gives an empty text, which ValidaObjetoCustoRomaneio
// takes as nothing to check.
QString listaIn(const std::vector<double>& pedidos)
{
    QStringList l;
    for (double p : pedidos)
        l << chave(p);
    return l.join(u',');
}

// Reads by row number, so the list's cursor does not move. Both conditions are needed: an order
// with COMPOSICAO "R" and QTDE_MARCHANT 0 counts as a common one.
bool ehMarchant(const Query& q, int linha)
{
    return q.valueAt(linha, q.fieldByName(QStringLiteral("COMPOSICAO"))->index()).toString() == QLatin1String("R")
           && q.valueAt(linha, q.fieldByName(QStringLiteral("QTDE_MARCHANT"))->index()).toDouble() > 0;
}

// Only tells the user; keeping the named orders off the manifest is up to the caller.
void informaMarchant(const std::vector<double>& marchant)
{
    QString texto = QStringLiteral(
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os pedidos: ");
    for (double p : marchant)
        texto += chave(p) + QStringLiteral(", ");
    texto += QStringLiteral("não serão incluidos no romaneio!");
    platform::ui::messageBox(texto, MsgKind::Information, MsgButtons::Ok);
}

} // namespace

// Keys and row numbers stay in step: linhasComuns[i] is the row of comuns[i], and the marchant
// pair works the same way. Rows 0, 1, 2 with a marchant order in row 1 give common rows 0 and 2
// and marchant row 1.
TF_AdicionaPedidoRomaneioBase::Divisao TF_AdicionaPedidoRomaneioBase::divide(const QList<int>& linhas) const
{
    Divisao d;
    const int f = Q_Pedidos->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
    for (int linha : linhas) {
        const double pedido = Q_Pedidos->valueAt(linha, f).toDouble();
        if (ehMarchant(*Q_Pedidos, linha)) {
            d.marchant.push_back(pedido);
            d.linhasMarchant.push_back(linha);
        } else {
            d.comuns.push_back(pedido);
            d.linhasComuns.push_back(linha);
        }
    }
    return d;
}

// A marchant order travels alone; which orders of the action go on.
std::vector<double> TF_AdicionaPedidoRomaneioBase::regraMarchant(const Divisao& d, bool todos)
{
    const bool mostrado = romaneioMostrado();
    const int atual = Q_Pedidos->currentRow();
    const bool atualMarchant = atual >= 0 && ehMarchant(*Q_Pedidos, atual);
    // Evaluated only where a manifest is shown. It reads the current row of the manifest list, and
    // an empty list counts as having no marchant order.
    const auto marchantNoRomaneio = [this] {
        return !Q_Pedido_Romaneio->isEmpty()
               && Q_Pedido_Romaneio->fieldByName(QStringLiteral("MARCHANT"))->asInteger() > 0;
    };
    std::vector<double> todosPedidos = d.comuns;
    if (carregamento()) {
        if (todos) {
            // Here the QTDE_MARCHANT of the current row decides, and it must exceed 1 to refuse.
            // b_Adiciona_TodosClick has put the cursor on the first row beforehand.
            if (atual >= 0 && Q_Pedidos->fieldByName(QStringLiteral("QTDE_MARCHANT"))->asInteger() > 1)
                platform::ui::refuse(kMarchantErro);
        } else {
            const size_t total = d.marchant.size() + d.comuns.size();
            // A marchant order passes only as the sole order chosen: one alone is accepted, one
            // with a common order (total 2) is refused, and so are two marchant orders.
            if (d.marchant.size() > 1 || (d.marchant.size() == 1 && total > 1))
                platform::ui::refuse(kMarchantErro);
            if (mostrado && marchantNoRomaneio() && atual >= 0
                && Q_Pedidos->fieldByName(QStringLiteral("COMPOSICAO"))->asString() == QLatin1String("R"))
                platform::ui::refuse(
                    QStringLiteral("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! "),
                    MsgKind::Information);
        }
        // Every order of the action, in list order.
        std::vector<int> linhas = d.linhasComuns;
        // Sorting the row numbers undoes the split: common rows 0 and 2 with marchant row 1 become
        // 0, 1, 2 again.
        linhas.insert(linhas.end(), d.linhasMarchant.begin(), d.linhasMarchant.end());
        std::sort(linhas.begin(), linhas.end());
        std::vector<double> pedidos;
        const int f = Q_Pedidos->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
        for (int l : linhas)
            pedidos.push_back(Q_Pedidos->valueAt(l, f).toDouble());
        return pedidos;
    }
    // For a manifest still to be chosen, common orders go on by themselves. In a mixed choice they
    // go on and the marchant orders are named as staying off. With marchant orders only, a single
    // one goes on and two or more are refused.
    if (!mostrado) {
        if (d.marchant.size() > 1 && d.comuns.empty())
            platform::ui::refuse(kMarchantErro);
        if (!d.marchant.empty() && !d.comuns.empty())
            informaMarchant(d.marchant);
        return d.comuns.empty() ? d.marchant : d.comuns;
    }
    if (marchantNoRomaneio())
        platform::ui::refuse(QStringLiteral("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "),
                             MsgKind::Information);
    // Marchant orders of the selection never go on silently: the user is told which stay off.
    if (!d.marchant.empty() || atualMarchant) {
        informaMarchant(d.marchant);
        // With no common order left there is nothing to add, so the action stops before a position
        // is worked out or anything is written.
        if (d.comuns.empty())
            throw platform::Abort();
    }
    return todosPedidos;
}

// The query skips categories without a cost object, so no row means none is set. The null returned
// goes into the new manifest, where ValidaObjetoCustoRomaneio later compares it as 0.
QVariant TF_AdicionaPedidoRomaneioBase::ObjetoCustoPedido(double pedido)
{
    auto q = frame::openQuery(lit(kObjetoCustoPedido), {{"SEQUENCIAL_PEDIDO", pedido}});
    return q->isEmpty() ? QVariant() : q->field(0)->value();
}

// Creates the manifest from the available list's current row, or lets a user who may change orders pick
// one. True when it created one.
bool TF_AdicionaPedidoRomaneioBase::escolheRomaneio()
{
    // No manifest is shown: whatever was picked before and refused is not this one.
    sequencial_romaneio.clear();
    existe_romaneio = false;
    QVariant frete = valorPedido("CODIGO_MODALIDADE_FRETE");
    // The freight comes from the order, else from the company's default, else it is 0 when the
    // company has no parameter row.
    if (frete.isNull()) {
        auto q = frame::openQuery(lit(kFretePadrao), {{"CODIGO_EMPRESA", valorPedido("CODIGO_EMPRESA")}});
        frete = q->isEmpty() ? QVariant(0) : q->field(0)->value();
    }
    const bool alteraPedidos =
        F_DigitacaoPedido->Cabecalho.Q_VerificaPermissao->fieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->asInteger()
        == 1;
    // Without the permission the condition stops before the question is asked, and a new manifest
    // is created straight away.
    if (alteraPedidos
        && platform::ui::messageBox(QStringLiteral("Deseja gerar um novo romaneio? "), MsgKind::Confirmation,
                                    MsgButtons::YesNo)
               != platform::ui::Answer::Yes) {
        F_DigitacaoPedidoSelecionaRomaneio.create(this);
        auto libera = F_DigitacaoPedidoSelecionaRomaneio.releaseAfterUse();
        TF_DigitacaoPedidoSelecionaRomaneio& seletor = *F_DigitacaoPedidoSelecionaRomaneio;
        seletor.created();
        seletor.vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        // The selector gets this dialog as its destination; the pick is read from
        // sequencial_romaneio, cleared above, once the window has closed.
        seletor.destino = this;
        seletor.showModal();
        if (seletor.cancela)
            throw platform::Abort();
        const double escolhido = sequencial_romaneio.toDouble();
        ValidaRomaneioRoteirizado(escolhido);
        // Closed and opened again so that the count belongs to the manifest just picked and not to
        // one asked about before.
        Q_Marchant->close();
        Q_Marchant->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(escolhido);
        Q_Marchant->open();
        if (Q_Marchant->fieldByName(QStringLiteral("QUANTIDADE"))->asInteger() > 0)
            platform::ui::refuse(kMarchantErro);
        GroupBox2->setTitle(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
        // False keeps adiciona from deleting this manifest when the action stops, since it existed
        // before the click.
        return false;
    }
    const double novo = ProximoSequencial(QStringLiteral("Torva_Ven.SQ_Romaneio"));
    // Company, departure date, region and cost object come from the available list's current row,
    // so the cursor must already stand on the intended order.
    frame::execQuery(lit(kInsereRomaneio),
                     {{"Sequencial_Romaneio", novo},
                      {"Codigo_Empresa", valorPedido("CODIGO_EMPRESA")},
                      {"Data_Saida", valorPedido("DATA_EMISSAO")},
                      {"Sequencial_Regiao_Venda", valorPedido("SEQUENCIAL_REGIAO_VENDA")},
                      {"Usuario_visto", UsuarioAtual()},
                      {"codigo_objeto_custo", ObjetoCustoPedido(valorPedido("SEQUENCIAL_PEDIDO").toDouble())},
                      {"frete", frete}});
    // Set only once the insert has gone through; if it fails, the key cleared at the start stays
    // empty and the dialog has no manifest.
    sequencial_romaneio = chave(novo);
    GroupBox2->setTitle(QStringLiteral(" Romaneio Número - ") + sequencial_romaneio);
    return true;
}

// Reopened on each call, because an open query would still hold the position of the manifest and
// moment it was last opened for.
int TF_AdicionaPedidoRomaneioBase::maiorOrdem(const QString& romaneio)
{
    Q_OrdemCarregamento->close();
    Q_OrdemCarregamento->paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(romaneio.toDouble());
    Q_OrdemCarregamento->open();
    return int(Q_OrdemCarregamento->fieldByName(QStringLiteral("ordem_carregamento"))->asInteger());
}

// An empty clausula would give IN (), which Oracle rejects. Missing cost objects count as 0 on
// both sides, so an order and a manifest without one match. A single differing order refuses the
// whole list, and the message names the lowest such key.
void TF_AdicionaPedidoRomaneioBase::ValidaObjetoCustoRomaneio(const QString& clausula, const QString& romaneio)
{
    if (clausula.isEmpty())
        return;
    auto q = frame::openQuery(lit(kObjetoCustoDiferente).arg(clausula), {{"SEQUENCIAL_ROMANEIO", romaneio.toDouble()}});
    if (!q->isEmpty())
        platform::ui::refuse(QStringLiteral("A categoria do pedido (") + q->field(0)->asString()
                             + QStringLiteral(") não possui o mesmo objeto de custo do romaneio!"));
}

void TF_AdicionaPedidoRomaneioBase::AtualizaOrdemCarregamento(double pedido, int posicao)
{
    frame::execQuery(lit(kOrdemCarregamento), {{"ordem_carregamento", posicao}, {"sequencial_pedido", pedido}});
}

// The production and overdue-customer checks of one available order; false skips it (after their message).
bool TF_AdicionaPedidoRomaneioBase::passaVerificacoes(double pedido)
{
    // Moves the cursor to the order, which the field reads below depend on. An order that is no
    // longer in the list is skipped without a message.
    if (!Q_Pedidos->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido))
        return false;
    const QString producao = Q_Pedidos->fieldByName(QStringLiteral("SITUACAO_PRODUCAO"))->asString();
    const bool encomenda =
        F_DigitacaoPedido->Cabecalho.Q_Empresa->fieldByName(QStringLiteral("UTILIZA_PRODUCAO_ENCOMENDA"))->asInteger()
        == 1;
    // Production holds an order back only when the company has UTILIZA_PRODUCAO_ENCOMENDA at 1 and
    // the situation is filled with something other than ES or FI; an empty situation passes.
    if (!producao.isEmpty() && encomenda && producao != QLatin1String("ES") && producao != QLatin1String("FI")) {
        platform::ui::messageBox(
            QStringLiteral("Atenção! Pedido ") + chave(pedido)
                + QStringLiteral(" está em produção! É necessário fazer a Liberação para Expedição antes "
                                 "de incluir no Romaneio."),
            MsgKind::Information, MsgButtons::Ok);
        return false;
    }
    return F_DigitacaoPedido->validaClienteInadimplenteRomaneio(valorPedido("CODIGO_CLIENTE").toDouble(),
                                                                valorPedido("CODIGO_EMPRESA").toDouble());
}

// Returns how many orders really went on. posicoes runs in step with pedidos, and a missing or
// zero position leaves ordem_carregamento untouched. A skipped order does not shift the others:
// with positions 4, 5, 6 and the second skipped, 4 and 6 are written.
int TF_AdicionaPedidoRomaneioBase::IncluiPedidosRomaneio(const QString& romaneio, const QString& clausula,
                                                         const std::vector<double>& pedidos,
                                                         const std::vector<int>& posicoes)
{
    // Comes before the loop, so a wrong cost object refuses the list before the first of its
    // orders is attached.
    if (carregamento())
        ValidaObjetoCustoRomaneio(clausula, romaneio);
    int incluidos = 0;
    for (size_t i = 0; i < pedidos.size(); ++i) {
        const double pedido = pedidos[i];
        if (!passaVerificacoes(pedido))
            continue;
        const int posicao = i < posicoes.size() ? posicoes[i] : 0;
        // The position parameter exists only when this piece is in the statement, so the same test
        // must guard setting it below.
        const QString sql = lit(kAtribui).arg(
            posicao > 0 ? QStringLiteral(", \n     ordem_carregamento = :ordem_carregamento") : QString());
        auto q = frame::tempQuery(sql.split(u'\n'));
        q->paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(romaneio.toDouble());
        q->paramByName(QStringLiteral("usuario_inclusao_romaneio"))
            .setAsString(F_DigitacaoPedido->usuarioInclusaoRomaneio);
        q->paramByName(QStringLiteral("data_inclusao_romaneio")).setAsDateTime(F_DigitacaoPedido->dataInclusaoRomaneio);
        if (posicao > 0)
            q->paramByName(QStringLiteral("ordem_carregamento")).setAsInteger(posicao);
        q->paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido);
        // No updated row means the order stopped being free after the list was read. It is passed
        // over and the remaining orders still get their turn.
        if (q->execSql() == 0) {
            platform::ui::messageBox(QStringLiteral("Atenção! Pedido ") + chave(pedido)
                                         + QStringLiteral(" já foi incluído em outro Romaneio e não será adicionado."),
                                     MsgKind::Information, MsgButtons::Ok);
            continue;
        }
        ++incluidos;
    }
    return incluidos;
}

// Every order of the manifest numbered 1, 2, 3 ... in the manifest list's order.
void TF_AdicionaPedidoRomaneioBase::renumeraPorPosicao()
{
    // Closes gaps left by skipped orders: rows holding 1, 2, 3, 4, 6 end as 1 to 5. The caller
    // must have reopened the list, or the new orders would be missing from the numbering.
    ordem = 0;
    const int f = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
    for (int row = 0; row < Q_Pedido_Romaneio->viewRowCount(); ++row)
        frame::execQuery(lit(kRenumera), {{"ordem", ++ordem}, {"pedido", Q_Pedido_Romaneio->valueAt(row, f)}});
    reabreRomaneio();
}

void TF_AdicionaPedidoRomaneioBase::b_AdicionaClick()
{
    clausula_in.clear();
    count = 0;
    if (DBGrid1->selectedRows().isEmpty())
        platform::ui::refuse(QStringLiteral(
            "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    adiciona(DBGrid1->selectedRows(), false);
}

void TF_AdicionaPedidoRomaneioBase::b_Adiciona_TodosClick()
{
    clausula_in.clear();
    count = 0;
    // Reopened before the rows are collected, so the row numbers handed on fit the list as it
    // stands now.
    reabrePedidos();
    QList<int> linhas;
    for (int row = 0; row < Q_Pedidos->viewRowCount(); ++row)
        linhas << row;
    if (carregamento()) {
        DBGrid1->selectAll();
        // regraMarchant tests the current row for this dialog, so the cursor has to be placed
        // before adiciona runs.
        Q_Pedidos->first();
    }
    adiciona(linhas, true);
}

void TF_AdicionaPedidoRomaneioBase::adiciona(const QList<int>& linhas, bool todos)
{
    const Divisao d = divide(linhas);
    // Decided before a manifest is chosen, so a refusal here leaves no new manifest behind.
    const std::vector<double> pedidos = regraMarchant(d, todos);
    if (pedidos.empty())
        return;
    // Holds the state at the click; escolheRomaneio below can set a manifest, and the later
    // branches still need to know that none was shown.
    const bool mostrado = romaneioMostrado();
    // A manifest created next takes its data from the current row, which for ">>" is the first
    // one.
    if (todos)
        Q_Pedidos->first();
    bool criado = false;
    if (!mostrado)
        criado = escolheRomaneio();
    // Read after the choice, when sequencial_romaneio names the manifest that will receive the
    // orders.
    const int base = maiorOrdem(sequencial_romaneio);

    if (mostrado && todos) {
        adicionaUmAUm(pedidos, base);
        fimAdicao();
        return;
    }

    // Orders added together: ranks after the manifest's last position (the loading dialog gives them all
    // one shared position).
    const int k = int(pedidos.size());
    // With a last position of 3 and three orders, the plain dialog writes 4, 5, 6 and the loading
    // dialog 6, 6, 6.
    std::vector<int> posicoes;
    for (int i = 1; i <= k; ++i)
        posicoes.push_back(carregamento() ? base + k : base + i);
    sequencialPedidosIncluir = pedidos;
    count = k;
    clausula_in = listaIn(pedidos);
    try {
        IncluiPedidosRomaneio(sequencial_romaneio, clausula_in, pedidos, posicoes);
    } catch (const platform::Abort&) {
        // A stop before any order went on leaves no empty manifest behind.
        if (criado) {
            // Only a manifest created by this click is up for deletion, and the delete's own
            // conditions spare it if an order already went on. The key is needed here, so
            // semRomaneio comes afterwards.
            excluiRomaneioVazio();
            semRomaneio();
            VerificaRomaneioAberto();
        }
        throw;
    }
    reabrePedidos();
    reabreRomaneio();
    mostraQuantidade();
    if (!existe_romaneio) {
        // The batch positions are replaced while existe_romaneio is false. Usually the whole
        // manifest is renumbered from its list. In the loading dialog with a manifest already
        // shown, the orders of this action share its order count instead: three old and two new
        // ones put both new ones at 5.
        if (!mostrado || !carregamento()) {
            renumeraPorPosicao();
        } else {
            frame::execQuery(lit(kNumeraAcao).arg(clausula_in), {{"ordem", Q_Pedido_Romaneio->recordCount()}});
            reabreRomaneio();
        }
    }
    fimAdicao();
}

// ">>" on a shown manifest: each order alone, after the manifest's last position.
void TF_AdicionaPedidoRomaneioBase::adicionaUmAUm(const std::vector<double>& pedidos, int base)
{
    // Counts skipped orders too, so positions worked out from base can have gaps.
    int tratados = 0;
    try {
        for (double pedido : pedidos) {
            // Reopened on every turn, because the last row must include the order attached the
            // turn before.
            reabreRomaneio();
            mostraQuantidade();
            int posicao = base + 1 + tratados;
            QString romaneio = sequencial_romaneio;
            // While existe_romaneio is false the position follows the last row of the list: after
            // 1, 2, 3 the next order gets 4, even if one was skipped in between. An empty list
            // starts at 1. Otherwise base counts on, so base 3 gives 4, 5, 6.
            if (!existe_romaneio && !Q_Pedido_Romaneio->isEmpty()) {
                Q_Pedido_Romaneio->last();
                posicao = int(Q_Pedido_Romaneio->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->asInteger()) + 1;
                romaneio = chave(Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat());
            } else if (!existe_romaneio) {
                posicao = 1;
            }
            ++tratados;
            // An empty or unreadable key converts to 0, and then there is no manifest to attach
            // to.
            if (romaneio.toDouble() <= 0)
                continue;
            // A list of one order per call, so in the loading dialog the cost object is checked
            // order by order and a refusal can come after earlier orders were attached.
            IncluiPedidosRomaneio(romaneio, chave(pedido), {pedido}, {posicao});
        }
    } catch (const platform::Abort&) {
        // Earlier turns may have attached orders, so the lists and totals are refreshed before the
        // stop is passed on.
        reabrePedidos();
        reabreRomaneio();
        mostraQuantidade();
        mostraTotais();
        throw;
    }
    reabrePedidos();
    reabreRomaneio();
}

// The common end of the batch and the one-by-one path. A stop passes it by, which is why the catch
// blocks above do their own refreshing.
void TF_AdicionaPedidoRomaneioBase::fimAdicao()
{
    mostraTotais();
    romaneioAberto(sequencial_romaneio);
    reabreRomaneio();
    mostraQuantidade();
    VerificaRomaneioAberto();
}

platform::data::StatementList manifests::catalogue::AdicionaPedidoRomaneioInclusao()
{
    // The attach statement is listed both without and with a position, as IncluiPedidosRomaneio
    // builds either text. The inserted piece is written out again here, so a change there must be
    // repeated.
    return {
        {"TF_AdicionaPedidoRomaneio.escolheRomaneio (default freight)", kFretePadrao},
        {"TF_AdicionaPedidoRomaneio.escolheRomaneio (new manifest)", kInsereRomaneio},
        {"TF_AdicionaPedidoRomaneio.ObjetoCustoPedido", kObjetoCustoPedido},
        {"TF_AdicionaPedidoRomaneio.ValidaObjetoCustoRomaneio", lit(kObjetoCustoDiferente).arg(QStringLiteral("1,2"))},
        {"TF_AdicionaPedidoRomaneio.IncluiPedidosRomaneio (attach)", lit(kAtribui).arg(QString())},
        {"TF_AdicionaPedidoRomaneio.IncluiPedidosRomaneio (attach at a position)",
         lit(kAtribui).arg(QStringLiteral(", \n     ordem_carregamento = :ordem_carregamento"))},
        {"TF_AdicionaPedidoRomaneio.AtualizaOrdemCarregamento", kOrdemCarregamento},
        {"TF_AdicionaPedidoRomaneio.renumeraPorPosicao", kRenumera},
        {"TF_AdicionaPedidoRomaneioCarregamento.adiciona (numbering)", lit(kNumeraAcao).arg(QStringLiteral("1,2"))},
    };
}
