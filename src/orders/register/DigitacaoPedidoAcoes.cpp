// What the list does with its orders: new and change in the order editor, cancel, move to another
// company, hand the listed orders to the add-to-manifest dialogs; the new-order alerts; the audit log and
// the delete routines kept for the suite's other callers.
#include "orders/register/TF_DigitacaoPedido.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/GerarRomaneioLink.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedidoCancelamento.h"
#include "orders/register/TF_DigitacaoPedidoConsultaSaldo.h"
#include "orders/register/TF_DigitacaoPedidoMover.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QScopedValueRollback>
#include <QToolButton>

using orders::OrigemPedido;

namespace {

using frame::execQuery;
using frame::openQuery;
using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// Open orders of the user's own agent entity, on no manifest, typed before today, the oldest first. The
// situation index finds them (the pending orders of every day); the day only filters them, since as a range
// of the issue date it would search all of the company's history. The first key of the order is not an
// index's column, so that the rows are sorted after the search rather than read in the date index's order.
const char* const kPedidosPendentes = R"(SELECT /*PRG# 0263*/ GREATEST(TRUNC(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO))
                + NVL(EXC.DIAS_CANCELAMENTO, NVL(PA.DIAS_CANCELAMENTO_PEDIDO, 0)) - TRUNC(SYSDATE), 0) DIAS
  FROM TORVA_VEN.PEDIDO P
 INNER JOIN TORVA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 INNER JOIN TORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = REP.ID_ENTIDADE
 INNER JOIN TORVA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = ENT.ID_ENTIDADE AND F.USERNAME = USER
  LEFT JOIN TORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  LEFT JOIN TORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN EXC ON EXC.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
                                                       AND EXC.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.SITUACAO IN ('E', 'A')
   AND P.SEQUENCIAL_ROMANEIO IS NULL
   AND TRUNC(P.DATA_EMISSAO) < TRUNC(SYSDATE)
 ORDER BY TRUNC(P.DATA_EMISSAO), P.DATA_EMISSAO, P.SEQUENCIAL_PEDIDO)";

// Counts the user's open orders, on no manifest, created before today and due tomorrow or later.
// With today the 10th, an order created on the 9th and due on the 11th counts, while one due at
// 15:00 on the 10th does not. An order without a delivery date drops out, as a comparison with
// null is not true.
const char* const kPedidosEntregaFutura = R"(SELECT /*PRG# 0263*/ COUNT(*)
  FROM TORVA_VEN.PEDIDO P
 INNER JOIN TORVA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
 INNER JOIN TORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = REP.ID_ENTIDADE
 INNER JOIN TORVA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = ENT.ID_ENTIDADE AND F.USERNAME = USER
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.SITUACAO IN ('E', 'A')
   AND P.SEQUENCIAL_ROMANEIO IS NULL
   AND P.DATA_CRIACAO < TRUNC(SYSDATE)
   AND P.DATA_ENTREGA >= TRUNC(SYSDATE) + 1)";

// A row here blocks the cancellation of the order, and its only column goes into the message shown
// to the user.
const char* const kBoletimPedido = R"(SELECT /*PRG# 0263*/ ID_BOLETIM_OCORRENCIA_DEV
  FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Counts the order's outgoing notes that are not cancelled. COUNT gives one row even when there
// are no notes, so the caller reads the result without testing for an empty query.
const char* const kNotasAtivas = R"(SELECT /*PRG# 0263*/ COUNT(*)
  FROM TORVA_MAT.NOTA_SAIDA
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND SITUACAO <> 'C')";

// The columns are read by position: the first is the number shown to the user, the second the key
// that kExcluiRoteirizador deletes by. Changing their order would swap the two.
const char* const kRoteirizador = R"(SELECT /*PRG# 0263*/ ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO
  FROM TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The same order number in another company, where a move left it.
const char* const kMovidoDeOutra = R"(SELECT /*PRG# 0263*/ CODIGO_EMPRESA_MOVIDO, CODIGO_EMPRESA
  FROM TORVA_VEN.PEDIDO
 WHERE NUMERO_PEDIDO = :NUMERO_PEDIDO
   AND CODIGO_EMPRESA <> :CODIGO_EMPRESA
   AND CODIGO_EMPRESA_MOVIDO IS NOT NULL)";

// NVL makes an unset permission read as 0, which refuses. The employee is found by the database
// user of the session.
const char* const kPermiteGerarRomaneio = R"(SELECT /*PRG# 0263*/ NVL(PERMITE_GERAR_ROM_TELA_PEDIDO, 0)
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = USER)";

const char* const kAtivaLogAuditoria = R"(SELECT /*PRG# 0263*/ ATIVA_LOG_AUDITORIA FROM TORVA.CONFIG_TORVA)";

// The user and the time come from the database session and clock, so entries from different
// workstations share one time base.
const char* const kInsereLog = R"(INSERT /*PRG# 0263*/ INTO TORVA.LOG_TORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)
VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO))";

// Takes the link's own key, the second id of kRoteirizador, not the router number shown in the
// messages.
const char* const kExcluiRoteirizador = R"(DELETE /*PRG# 0263*/ FROM TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO
 WHERE ID_RETORNO_ROTEIRIZADOR_PEDIDO = :ID_RETORNO_ROTEIRIZADOR_PEDIDO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Goes by the order key alone, since the items are reached through their order.
const char* const kExcluiItens = R"(DELETE /*PRG# 0263*/ FROM TORVA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Shared by excluiPedido, as one step of removing an order, and by excluiIntegracao, where the
// order itself stays.
const char* const kExcluiIntegracao = R"(DELETE /*PRG# 0263*/ FROM TORVA_VEN.PEDIDO_INTEGRACAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

const char* const kExcluiPedido = R"(DELETE /*PRG# 0263*/ FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Shows the text and comes back, so a caller that means to stop must return or throw Abort itself.
void aviso(const QString& texto) { platform::ui::messageBox(texto, MsgKind::Warning, MsgButtons::Ok); }

bool confirma(const QString& texto)
{
    // Any answer other than Yes counts as a refusal.
    return platform::ui::messageBox(texto, MsgKind::Confirmation, MsgButtons::YesNo) == platform::ui::Answer::Yes;
}

// A number in its shortest decimal form.
QString numero(const QVariant& v) { return QString::number(v.toDouble(), 'g', 15); }

// Opened from the list, the editor starts with its registry-release button off.
void desabilitaHabilitaPedido(TF_DigitacaoPedidoDetalhe& editor)
{
    // The button is found by its object name. If the editor has no button of that name, nothing
    // happens and no error shows it, so the two names must be kept alike.
    if (auto* botao = editor.findChild<QToolButton*>(QStringLiteral("btnHabilitaPedido")))
        botao->setEnabled(false);
}

} // namespace

void TF_DigitacaoPedido::buscaAposAcao(const QVariant& pedido)
{
    {
        // ChamadaTelaDetalhe is true just for the length of the search. The rollback restores its
        // earlier value even if the search throws, and the inner block ends it before the row is
        // located.
        const QScopedValueRollback<bool> buscando(ChamadaTelaDetalhe, true);
        B_LocalizaClick();
    }
    // A null key means there is no order to go back to, and the list stays where the search left
    // it.
    if (!pedido.isNull())
        MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
}

namespace {

// After the editor closes: the list is searched again, back on the order, and the editor goes.
class AposEditor {
public:
    explicit AposEditor(TF_DigitacaoPedido& registro) : registro_(registro) {}
    // The destructor releases the shared editor, so a copy would release it a second time.
    AposEditor(const AposEditor&) = delete;
    AposEditor& operator=(const AposEditor&) = delete;
    void conclui(const std::function<void(const QVariant&)>& busca)
    {
        // The key is taken before the search, because the search reloads MainTable and loses the
        // current row. After a new order this is the row the editor left current. An empty list
        // gives a null key.
        const QVariant pedido = registro_.MainTable->isEmpty()
                                    ? QVariant()
                                    : registro_.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
        busca(pedido);
    }
    // This runs also when the editor throws. In that case conclui is skipped: the editor is
    // released, but the list is not searched again.
    ~AposEditor() { F_DigitacaoPedidoDetalhe.release(); }

private:
    TF_DigitacaoPedido& registro_;
};

} // namespace

void TF_DigitacaoPedido::B_NovoClick()
{
    // Built before the editor is created, so that the release covers every way out of this method
    // from here on.
    AposEditor apos(*this);
    TF_DigitacaoPedidoDetalhe& editor = *F_DigitacaoPedidoDetalhe.create(Cabecalho, this);
    // Cabecalho is the state the list shares with the editor, so its mode is set before
    // NovoRegistro starts the work.
    Cabecalho.novo = true;
    Cabecalho.altera = false;
    desabilitaHabilitaPedido(editor);
    editor.NovoRegistro(MainTable);
    apos.conclui([this](const QVariant& pedido) { buscaAposAcao(pedido); });
}

void TF_DigitacaoPedido::B_AlteraClick()
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    auto campo = [this](const char* nome) { return MainTable->fieldByName(lit(nome)); };
    // The values are gathered before the editor opens, so the text describes the order as it stood
    // before the change. It is kept in Log even if the change is refused below.
    Log = QStringLiteral("(Alteração): Pedido: ") + campo("NUMERO_PEDIDO")->asString() + QStringLiteral(" - Usuário: ")
          + UsuarioAtual() + QStringLiteral("; Data: ")
          + platform::data::formatDateTime(platform::data::formatSettings().shortDateFormat, DataHoraServidor())
          + QStringLiteral("; Cliente: ") + campo("CODIGO_CLIENTE")->asString() + QLatin1Char('-')
          + campo("NOME_FANTASIA_CLIENTE")->asString() + QStringLiteral("; Agente: ")
          + campo("CODIGO_REPRESENTANTE")->asString() + QLatin1Char('-')
          + campo("NOME_FANTASIA_REPRESENTANTE")->asString() + QStringLiteral("; Valor: ")
          + campo("VALOR_TOTAL")->asString() + QStringLiteral("; Cond Pagto: ")
          + campo("CODIGO_CONDICAO_PAGAMENTO")->asString() + QLatin1Char('-')
          + campo("DESCRICAO_CONDICAO_PAGAMENTO")->asString() + QStringLiteral("; Peso: ") + campo("PESO")->asString()
          + QStringLiteral("; Qtde Itens: ") + campo("QUANTIA_ITENS")->asString()
          + QStringLiteral("; Categoria Pedido: ") + campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asString();
    // The permissions are fetched before direito reads them from Q_VerificaPermissao.
    BuscaPermissaoUsuario();

    AposEditor apos(*this);
    TF_DigitacaoPedidoDetalhe& editor = *F_DigitacaoPedidoDetalhe.create(Cabecalho, this);
    desabilitaHabilitaPedido(editor);
    // A right counts as given only when its column holds exactly 1.
    auto direito = [this](const char* nome) {
        return Cabecalho.Q_VerificaPermissao->fieldByName(lit(nome))->asInteger() == 1;
    };
    // The rights are tested only when the orders come from Cadastro. For other origins the editor
    // opens straight away, and the altera and novo flags are left as they are.
    bool abre = true;
    if (Cabecalho.origem == OrigemPedido::Cadastro) {
        // Either sign is enough to treat the order as shipped: its condition, or a loading mode
        // other than zero.
        const bool expedido =
            campo("CONDICAO_PEDIDO")->asString() == u"EXPEDIDO" || campo("MODO_EMBARQUE")->asInteger() != 0;
        if (!expedido) {
            // The approval right matters only when three things hold together: the category needs
            // approval, the situation is A and its text is Aprovado. An order in situation A whose
            // category needs no approval can be changed without that right.
            const bool aprovado = campo("CATG_NECESSITA_APROVACAO")->asString() == u"S"
                                  && campo("SITUACAO")->asString() == u"A"
                                  && campo("SITUACAO_PED")->asString() == u"Aprovado";
            if (aprovado && !direito("ALTERA_PEDIDO_APROVADO")) {
                aviso(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as "
                                     "permissões do funcionário!"));
                B_Altera->setEnabled(false);
                abre = false;
            }
        } else if (!direito("ALTERAR_PEDIDOS")) {
            // A shipped order is judged by this right alone; whether it is approved is not looked
            // at.
            aviso(QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as "
                                 "permissões do funcionário!"));
            B_Altera->setEnabled(false);
            abre = false;
        }
        if (abre) {
            Cabecalho.altera = true;
            Cabecalho.novo = false;
        }
    }
    if (abre)
        editor.AlteraRegistro(MainTable);
    // Runs after a refusal too: the editor was already created, so the list is searched again and
    // the editor released in both cases.
    apos.conclui([this](const QVariant& pedido) { buscaAposAcao(pedido); });
}

void TF_DigitacaoPedido::B_CancelaClick()
{
    if (!confirma(QStringLiteral("Deseja cancelar o pedido selecionado ?")))
        return;
    const QVariant pedido = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    // The bulletin is checked ahead of the order's condition, so a linked order is refused whether
    // it has been invoiced or not.
    const auto boletim = openQuery(lit(kBoletimPedido), {{"SEQUENCIAL_PEDIDO", pedido}});
    if (!boletim->isEmpty()) {
        aviso(QStringLiteral("Não é possivel Cancelar o Pedido ") + numero(pedido)
              + QStringLiteral(", ele esta vinculado ao Boletim de Ocorrencia ") + numero(boletim->field(0)->value()));
        throw platform::Abort();
    }
    // An order not yet invoiced has no notes to check, and goes to Cancela_Pedido after the single
    // question above.
    if (MainTable->fieldByName(QStringLiteral("CONDICAO_PEDIDO"))->asString() != u"FATURADO") {
        Cancela_Pedido(pedido.toDouble());
        AtualizaLista();
        return;
    }
    const auto notas = openQuery(lit(kNotasAtivas), {{"SEQUENCIAL_PEDIDO", pedido}});
    // The notes must be cancelled first, as an order may not be cancelled while one of them is
    // still active.
    if (notas->field(0)->asInteger() > 0) {
        aviso(QStringLiteral("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "));
        return;
    }
    // An invoiced order is confirmed twice: once on entry and again here, after its notes are
    // known to be cancelled.
    if (confirma(QStringLiteral("Confirma o cancelamento do pedido?"))) {
        Cancela_Pedido(pedido.toDouble());
        AtualizaLista();
    }
}

void TF_DigitacaoPedido::verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido, TRetornoPedido& result)
{
    const auto q = openQuery(lit(kRoteirizador), {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", codigoEmpresa}});
    // The result is cleared first, so a reused structure cannot carry the ids of an earlier order.
    // An order with no link thus comes back with the cleared values.
    result = {};
    // Only the first row is used if the order has more than one link.
    if (!q->isEmpty()) {
        result.idRoteirizador = int(q->field(0)->asInteger());
        result.idRoteirizadorPedido = int(q->field(1)->asInteger());
    }
}

void TF_DigitacaoPedido::Cancela_Pedido(double pedido)
{
    TRetornoPedido roteiro;
    // The link is looked up from the current row of MainTable, not from the pedido argument. The
    // caller must therefore leave the list on the order it passes, as B_CancelaClick does.
    verificaPedidoTemRoteirizador(int(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger()),
                                  int(MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger()),
                                  roteiro);
    // The extra question appears only for an order with a link. Refusing it throws Abort, which
    // also skips the caller's AtualizaLista.
    if (roteiro.idRoteirizador > 0
        && !confirma(QStringLiteral("O pedido que está tentando cancelar está vinculado ao roteirizador ")
                     + QString::number(roteiro.idRoteirizador)
                     + QStringLiteral(", deseja realmente cancelar o pedido?")))
        throw platform::Abort();
    // The dialog has no parent, so the unique_ptr alone owns it and frees it on every way out. The
    // answer of showModal is not used: the caller refreshes its list whatever the user did there.
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> dialogo(new TF_DigitacaoPedidoCancelamento(nullptr));
    dialogo->pedido = pedido;
    dialogo->showModal();
}

void TF_DigitacaoPedido::B_MoverPedidoClick()
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    auto campo = [this](const char* nome) { return MainTable->fieldByName(lit(nome)); };
    const QString prefixo = QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo ");
    // The checks go from manifest to cancelled to open, and the first that applies gives the
    // message. An order that is both on a manifest and open is reported for its manifest.
    if (campo("SEQUENCIAL_ROMANEIO")->asFloat() > 0) {
        aviso(prefixo + QStringLiteral("já foi adicionado no Romaneio ") + campo("SEQUENCIAL_ROMANEIO")->asString()
              + QStringLiteral("! Por favor verifique."));
        return;
    }
    if (campo("CONDICAO_PEDIDO")->asString() == u"CANCELADO") {
        aviso(prefixo + QStringLiteral("encontra-se cancelado! Por favor verifique."));
        return;
    }
    // Only a closed order can be moved; 0 in FECHADO means it is still open.
    if (campo("FECHADO")->asInteger() == 0) {
        aviso(prefixo + QStringLiteral("encontra-se aberto! Por favor verifique."));
        return;
    }
    // Looks for the same order number in another company with its moved-from company filled in. A
    // row means an earlier move must be undone first. The two columns are the origin and the
    // destination, in the order the message names them.
    const auto movido = openQuery(lit(kMovidoDeOutra), {{"NUMERO_PEDIDO", campo("NUMERO_PEDIDO")->value()},
                                                        {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->value()}});
    if (!movido->isEmpty()) {
        aviso(QStringLiteral("Atenção, este pedido foi movido da Empresa ") + movido->field(0)->asString()
              + QStringLiteral(" para a empresa ") + movido->field(1)->asString()
              + QStringLiteral(". Desfaça a movimentação inicial para que seja possível movê-lo para outra empresa."));
        throw platform::Abort();
    }
    {
        std::unique_ptr<TF_DigitacaoPedidoMover> dialogo(new TF_DigitacaoPedidoMover(this));
        // The mode is taken from the button's caption: exactly "&Mover", ampersand included,
        // moves, and any other text undoes. Changing the caption without this line would turn a
        // move into an undo.
        dialogo->vDesfazer = B_MoverPedido->text() != QLatin1String("&Mover");
        dialogo->showModal();
    }
    // The search runs after the block has freed the dialog. It is called directly, so
    // ChamadaTelaDetalhe is not raised and the order is not located again.
    B_LocalizaClick();
}

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick()
{
    std::unique_ptr<TF_DigitacaoPedidoConsultaSaldo> dialogo(new TF_DigitacaoPedidoConsultaSaldo(this));
    dialogo->showModal();
}

void TF_DigitacaoPedido::B_CarregamentoClick()
{
    // A disabled button sends no clicks, so this test matters when the method is called from code.
    if (!B_Carregamento->isEnabled())
        return;
    if (openQuery(lit(kPermiteGerarRomaneio))->field(0)->asInteger() != 1) {
        aviso(QStringLiteral("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"));
        throw platform::Abort();
    }
    // Every order the list shows, ticked or not.
    QList<double> pedidos;
    if (MainTable->isActive() && !MainTable->isEmpty()) {
        // The column's position is looked up once, then each row is read by its place in the view
        // instead of by stepping through the dataset.
        const int f = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
        for (int row = 0; row < MainTable->viewRowCount(); ++row) {
            const QVariant v = MainTable->valueAt(row, f);
            // A row without an order key has nothing to hand on and is left out.
            if (v.isNull())
                continue;
            pedidos << v.toDouble();
        }
    }
    orders::GerarRomaneioTela* tela = orders::gerarRomaneioTela();
    // The manifest screen is reached through a registered link, which is null until the program
    // sets it up. That is an error of configuration, so it is thrown as one rather than shown as a
    // warning.
    if (!tela)
        throw std::runtime_error("O acesso aos romaneios não foi configurado.");
    // The screen opens even when the list is empty, with no orders to add.
    tela->abre(pedidos);
    // The list is searched again because the orders may now be on a manifest. The null key means
    // no row is located afterwards.
    buscaAposAcao({});
}

void TF_DigitacaoPedido::verificaPedidoPedentes()
{
    // The parameters are opened on first need and left open for later checks.
    if (!Cabecalho.Q_Parametros->isActive())
        Cabecalho.Q_Parametros->open();
    if (Cabecalho.Q_Parametros->fieldByName(QStringLiteral("EMITIR_ALERTA_PEDIDO_PENDENTE"))->asInteger() != 1)
        return;
    const auto q = openQuery(lit(kPedidosPendentes), {{"CODIGO_EMPRESA", Empresa()}});
    if (q->isEmpty())
        return;
    QString texto = QStringLiteral(
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    // The days are those of the first row, the order with the oldest issue date. For a delivery on
    // the 8th and a limit of 5 days, on the 10th this gives 8 + 5 - 10 = 3. A limit already past
    // gives 0, not a negative number. An agent's own limit goes before the company's, and the
    // issue date stands in for a missing delivery date.
    if (Cabecalho.Q_Parametros->fieldByName(QStringLiteral("CANCELAR_AUT_PEDIDOS"))->asInteger() == 1)
        texto += QStringLiteral(" Não havendo atualizações o pedido será cancelado em ") + q->field(0)->asString()
                 + QStringLiteral(" dias!");
    aviso(texto);
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura()
{
    if (!Cabecalho.Q_Parametros->isActive())
        Cabecalho.Q_Parametros->open();
    // This alert has its own switch, so it can be on while the pending-order alert is off.
    if (Cabecalho.Q_Parametros->fieldByName(QStringLiteral("EMITIR_ALERT_PEDIDO_DT_FUTURA"))->asInteger() != 1)
        return;
    if (openQuery(lit(kPedidosEntregaFutura), {{"CODIGO_EMPRESA", Empresa()}})->field(0)->asInteger() > 0)
        aviso(QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique "
                             "os pedidos para evitar futuros problemas!"));
}

void TF_DigitacaoPedido::Registra_Log_Torva(QString& log, const QString& action, const QString& form)
{
    const auto ativa = openQuery(lit(kAtivaLogAuditoria));
    // When the method leaves here the text in log is kept, unlike after an insert.
    if (ativa->isEmpty() || ativa->field(0)->isNull() || ativa->field(0)->asInteger() != 0)
        return;
    try {
        execQuery(lit(kInsereLog), {{"FORM", form}, {"ACTION", action}, {"OBSERVACAO", log}});
    } catch (const std::exception&) {
        // The audit trail never stops the user's work.
    }
    // The text is cleared whether the insert worked or failed, so it is not carried into the next
    // entry. The caller's own string is emptied, as it comes by reference.
    log.clear();
}

void TF_DigitacaoPedido::excluiPedidoRoteirizador(int codigoEmpresa, int idRoteirizadorPedido)
{
    // Removes only the link between the order and the router; the order is not touched.
    execQuery(lit(kExcluiRoteirizador),
              {{"ID_RETORNO_ROTEIRIZADOR_PEDIDO", idRoteirizadorPedido}, {"CODIGO_EMPRESA", codigoEmpresa}});
}

void TF_DigitacaoPedido::excluiPedido(int codigoEmpresa, int sequencialPedido)
{
    // One transaction: an order is never left without its items but with its header, or the reverse.
    platform::data::TransactionScope tx(Data_Base());
    // The rows that depend on the order go first and the header last, so no step leaves them
    // pointing at a header already deleted.
    execQuery(lit(kExcluiItens), {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
    execQuery(lit(kExcluiIntegracao), {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
    execQuery(lit(kExcluiPedido), {{"SEQUENCIAL_PEDIDO", sequencialPedido}, {"CODIGO_EMPRESA", codigoEmpresa}});
    // Reached only when the three deletes have run; an exception from one of them leaves before
    // the commit.
    tx.commit();
}

void TF_DigitacaoPedido::excluiIntegracao(int, int sequencialPedido)
{
    // The company argument has no name because the statement goes by the order key alone.
    execQuery(lit(kExcluiIntegracao), {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoAcoes()
{
    // Pairs each statement of this unit with a fixed name for the catalogue. The list is kept by
    // hand: a statement added above appears in the catalogue only once it is entered here.
    return {
        {"TF_DigitacaoPedido.PedidosPendentes", kPedidosPendentes},
        {"TF_DigitacaoPedido.PedidosEntregaFutura", kPedidosEntregaFutura},
        {"TF_DigitacaoPedido.BoletimPedido", kBoletimPedido},
        {"TF_DigitacaoPedido.NotasAtivas", kNotasAtivas},
        {"TF_DigitacaoPedido.Roteirizador", kRoteirizador},
        {"TF_DigitacaoPedido.MovidoDeOutra", kMovidoDeOutra},
        {"TF_DigitacaoPedido.PermiteGerarRomaneio", kPermiteGerarRomaneio},
        {"TF_DigitacaoPedido.AtivaLogAuditoria", kAtivaLogAuditoria},
        {"TF_DigitacaoPedido.InsereLog", kInsereLog},
        {"TF_DigitacaoPedido.ExcluiRoteirizador", kExcluiRoteirizador},
        {"TF_DigitacaoPedido.ExcluiItens", kExcluiItens},
        {"TF_DigitacaoPedido.ExcluiIntegracao", kExcluiIntegracao},
        {"TF_DigitacaoPedido.ExcluiPedido", kExcluiPedido},
    };
}
