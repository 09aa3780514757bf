// Taking orders off the manifest in the add-to-manifest dialogs, moving them in the loading order, sending
// the manifest to expedition and what closing does with an unsent manifest.
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "lookups/TF_ExpedicaoNovoConsultaClienteSefaz.h"
#include "manifests/Statements.h"
#include "manifests/TF_AdicionaPedidoRomaneioBase.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using platform::lit;
using platform::data::Dataset;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

namespace {

// Detaches orders from a manifest, moves them within the loading order, marks the manifest as sent
// and decides whether the dialog may close. Both dialogs share this code and branch on
// carregamento(), which is true for the loading dialog. Taking off goes in steps: the detaching
// update, a reopening of the lists, then the follow-up for what is left or for an emptied
// manifest. Closing the plain dialog leads back into the same paths, to enviaRomaneio for a yes
// and to retiraTodos otherwise. The list Q_Pedido_Romaneio and the key sequencial_romaneio are the
// state they share.
const char* const kRetira = R"(update /*PRG# 6544*/ torva_ven.pedido set sequencial_romaneio = :sequencial_romaneio,
ordem_carregamento = 0
%1)";

// An emptied manifest goes when its creator empties it (and, loading dialog, nothing was itemised on it).
const char* const kExcluiRomaneio = R"(delete /*PRG# 6544*/ from torva_ven.romaneio r
 where not exists (select 1 from torva_ven.pedido where sequencial_romaneio = r.sequencial_romaneio)
%1   and r.sequencial_romaneio = :sequencial_romaneio
   and r.usuario_visto = user)";

const char* const kSemItemRomaneio =
    "   and not exists (select 1 from torva_ven.item_romaneio where sequencial_romaneio = r.sequencial_romaneio)\n";

const char* const kRenumera = R"(update /*PRG# 6544*/ torva_ven.pedido set ordem_carregamento = :ordem
where sequencial_pedido = :pedido)";

const char* const kMaiorOrdem = R"(select /*PRG# 6544*/ max(ordem_carregamento) ordem from torva_ven.pedido
where sequencial_romaneio = :romaneio)";

// The block commits by itself, so a move is final at once, together with anything else pending in
// the same session.
const char* const kMove = R"(BEGIN
TORVA_VEN.PKG_PEDIDO.%1(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO);
COMMIT;
END;)";

const char* const kOrdemEntrega = R"( select /*PRG# 0231*/ utiliza_ordem_entrega 
   from torva_ven.parametros  
  where codigo_empresa = :codigo_empresa )";

const char* const kExpedido = R"(update /*PRG# 6544*/ torva_ven.romaneio set expedido = 1, 
  observacoes = :observacoes 
where sequencial_romaneio = :romaneio)";

// Highest position first, so numbering these rows 1, 2, 3 turns the order round. The order key
// settles ties between equal positions.
const char* const kPedidosDecrescentes = R"(SELECT SEQUENCIAL_PEDIDO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
 ORDER BY ORDEM_CARREGAMENTO DESC, SEQUENCIAL_PEDIDO DESC)";

// Keys are held as double. Going through qint64 prints all digits, where a plain conversion would
// turn 12345678 into 1.23457e+07.
QString chave(double pedido) { return QString::number(qint64(pedido)); }

// The plain dialog's keys of the orders taken off (key 0 of the IN-list table) go when the action ends.
struct LimpaChave0 {
    // False for the loading dialog, which writes its keys into the statement and does not use key
    // 0.
    bool ativa;
    ~LimpaChave0()
    {
        // An exception leaving a destructor terminates the program, so the statement runs inside
        // guard.
        if (ativa)
            platform::ui::guard([] { LimpaClausulaIn(0); });
    }
};

} // namespace

namespace manifests {

// With A at 1, B at 2 and C at 3 the query yields C, B, A, which then get 1, 2, 3. A second run
// would turn them back, so it belongs to one sending only.
void InverteOrdemCarregamento(double romaneio)
{
    auto pedidos = frame::openQuery(lit(kPedidosDecrescentes), {{"SEQUENCIAL_ROMANEIO", romaneio}});
    int posicao = 0;
    for (pedidos->first(); !pedidos->eof(); pedidos->next())
        frame::execQuery(lit(kRenumera), {{"ordem", ++posicao}, {"pedido", pedidos->field(0)->value()}});
}

} // namespace manifests

// ---- buttons on the manifest list ----

void TF_AdicionaPedidoRomaneioBase::Q_Pedido_RomaneioAfterScroll(Dataset& DataSet)
{
    // Without a current row, or while routing blocks the buttons, they keep their state; only a
    // closed or empty list switches the two move buttons off.
    if (!DataSet.isActive() || DataSet.currentRow() < 0 || bloqueioRoteirizacao_) {
        if (!DataSet.isActive() || DataSet.isEmpty())
            for (QPushButton* b : {b_Sobe, b_Desce})
                b->setEnabled(false);
        return;
    }
    // Orders already read at expedition are not to be taken off; the current row decides for both
    // buttons.
    const bool semLeitura = DataSet.fieldByName(QStringLiteral("QDTE_EXPEDIDO"))->asFloat() <= 0;
    b_Remove->setEnabled(semLeitura);
    b_Remove_Todos->setEnabled(semLeitura);
    const qint64 posicao = DataSet.fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->asInteger();
    b_Sobe->setEnabled(posicao != 1);
    // Queried anew each time this point is reached. With positions 1 to 4, the row at 1 loses the
    // up button and the row at 4 the down button.
    auto maior = frame::openQuery(lit(kMaiorOrdem),
                                  {{"romaneio", DataSet.fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value()}});
    b_Desce->setEnabled(posicao != maior->field(0)->asInteger());
}

// ---- taking orders off ----

// Takes the orders off the manifest (none written when one is invoiced), then renumbers the rest or, when
// nothing is left, deletes the manifest by its rule and returns to no manifest.
void TF_AdicionaPedidoRomaneioBase::retiraPedidos(const std::vector<double>& pedidos, const QStringList& situacoes)
{
    // The two lists run in step: index i of both is the same order, so callers must fill them
    // together.
    for (size_t i = 0; i < pedidos.size(); ++i)
        if (situacoes.at(int(i)) == QLatin1String("F"))
            platform::ui::refuse(QStringLiteral("Operação não Permitida! O Pedido (") + chave(pedidos[i])
                                 + QStringLiteral("), está Faturado!"));
    // An empty list would give the loading dialog an IN (), which Oracle rejects.
    if (pedidos.empty())
        return;
    QString onde;
    // The loading dialog puts the keys into the text, so 12 and 15 give "in (12,15)". The plain
    // dialog stores them under key 0 and leaves the final clearing to the caller's LimpaChave0.
    if (carregamento()) {
        QStringList l;
        for (double p : pedidos)
            l << chave(p);
        clausula_in = l.join(u',');
        onde = QStringLiteral("where sequencial_pedido in (") + clausula_in + QStringLiteral(")");
    } else {
        // Keys left under 0 by an earlier action would otherwise be detached as well.
        LimpaClausulaIn(0);
        for (double p : pedidos)
            InsereClausulaIn(0, p);
        onde = QStringLiteral("where sequencial_pedido in (select numero from torva.clausula_in where chave = 0)");
    }
    // Only the detaching happens here. Renumbering or deleting is left to the callers, which must
    // reopen the lists first to see what remains.
    auto q = frame::tempQuery(lit(kRetira).arg(onde).split(u'\n'));
    // A null manifest makes the order free again, as the attach statement accepts only orders
    // whose sequencial_romaneio is null.
    q->paramByName(QStringLiteral("sequencial_romaneio")).clear();
    q->execSql();
}

// The conditions sit in the delete itself: for a manifest that still has orders, or that another
// user created, it removes no row and raises no error.
void TF_AdicionaPedidoRomaneioBase::excluiRomaneioVazio()
{
    frame::execQuery(lit(kExcluiRomaneio).arg(carregamento() ? lit(kSemItemRomaneio) : QString()),
                     {{"sequencial_romaneio", sequencial_romaneio.toDouble()}});
}

// Closes the gaps a removal leaves, so 1, 3, 4 become 1, 2, 3. The list must have been reopened
// after the detaching, or removed orders would be given a position again.
void TF_AdicionaPedidoRomaneioBase::renumeraRestantes()
{
    ordem = 0;
    const int f = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
    for (int row = 0; row < Q_Pedido_Romaneio->viewRowCount(); ++row)
        frame::execQuery(lit(kRenumera), {{"ordem", ++ordem}, {"pedido", Q_Pedido_Romaneio->valueAt(row, f)}});
}

void TF_AdicionaPedidoRomaneioBase::b_RemoveClick()
{
    const QList<int> linhas = DBGrid2->selectedRows();
    if (linhas.isEmpty())
        platform::ui::refuse(QStringLiteral(
            "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    // Rows are turned into keys before anything is reopened, since row numbers lose their meaning
    // once the lists are read again.
    std::vector<double> pedidos;
    QStringList situacoes;
    const int fp = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
    const int fs = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->index();
    for (int l : linhas) {
        pedidos.push_back(Q_Pedido_Romaneio->valueAt(l, fp).toDouble());
        situacoes << Q_Pedido_Romaneio->valueAt(l, fs).toString();
    }
    // Lives until the method ends, so key 0 outlasts the update that reads it and is also cleared
    // when an exception ends the action early.
    const LimpaChave0 limpa{!carregamento()};
    retiraPedidos(pedidos, situacoes);
    reabrePedidos();
    reabreRomaneio();
    mostraQuantidade();
    if (!Q_Pedido_Romaneio->isEmpty()) {
        mostraTotais();
        reabrePedidos();
        reabreRomaneio();
        renumeraRestantes();
        // The new positions were written straight to the database, so the list is read once more
        // to show them.
        reabreRomaneio();
        mostraQuantidade();
        return;
    }
    // The delete reads sequencial_romaneio, so it has to come before the return to no manifest.
    excluiRomaneioVazio();
    semRomaneio();
}

void TF_AdicionaPedidoRomaneioBase::b_Remove_TodosClick() { retiraTodos(); }

// Both normal ways out give true, which onCloseQuery passes on as leave to close.
bool TF_AdicionaPedidoRomaneioBase::retiraTodos()
{
    if (!Q_Pedido_Romaneio->isActive())
        return true;
    // The loading dialog leaves orders with items read at expedition on the manifest.
    std::vector<double> pedidos;
    QStringList situacoes;
    const int fp = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
    const int fs = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->index();
    const int fe = Q_Pedido_Romaneio->fieldByName(QStringLiteral("QDTE_EXPEDIDO"))->index();
    DBGrid2->clearSelection();
    for (int row = 0; row < Q_Pedido_Romaneio->viewRowCount(); ++row) {
        // With read quantities 0, 5, 0 the loading dialog takes off the first and third rows and
        // leaves the second. The plain dialog takes them all.
        if (carregamento() && Q_Pedido_Romaneio->valueAt(row, fe).toDouble() != 0)
            continue;
        DBGrid2->selectionModel()->select(DBGrid2->model()->index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        pedidos.push_back(Q_Pedido_Romaneio->valueAt(row, fp).toDouble());
        situacoes << Q_Pedido_Romaneio->valueAt(row, fs).toString();
    }
    const LimpaChave0 limpa{!carregamento()};
    if (!carregamento())
        LimpaClausulaIn(0);
    retiraPedidos(pedidos, situacoes);
    reabrePedidos();
    reabreRomaneio();
    // Nothing is renumbered here: skipped orders keep their positions and their manifest.
    if (Q_Pedido_Romaneio->isEmpty())
        excluiRomaneioVazio();
    semRomaneio();
    return true;
}

// ---- loading order ----

void TF_AdicionaPedidoRomaneioBase::moveOrdem(const char* rotina)
{
    if (!Q_Pedido_Romaneio->isActive() || Q_Pedido_Romaneio->isEmpty())
        return;
    // The procedure name cannot be a bind parameter, so it goes in as text; both callers pass a
    // fixed literal.
    frame::execQuery(
        lit(kMove).arg(QString::fromUtf8(rotina)),
        {{"SEQUENCIAL_ROMANEIO", Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->value()},
         {"SEQUENCIAL_PEDIDO", Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value()}});
    ReposicionaRegistro();
}

void TF_AdicionaPedidoRomaneioBase::b_SobeClick() { moveOrdem("ADIANTA_ORDEM_CARREGAMENTO"); }

void TF_AdicionaPedidoRomaneioBase::b_DesceClick() { moveOrdem("RETARDA_ORDEM_CARREGAMENTO"); }

// The key is saved before the reload and located again afterwards, so the moved order stays
// current and repeated clicks keep moving the same one.
void TF_AdicionaPedidoRomaneioBase::ReposicionaRegistro()
{
    const QVariant pedido = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    reabreRomaneio();
    Q_Pedido_Romaneio->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    mostraQuantidade();
}

// ---- sending ----

void TF_AdicionaPedidoRomaneioBase::b_EnviarClick() { enviaRomaneio(); }

bool TF_AdicionaPedidoRomaneioBase::enviaRomaneio()
{
    // Checked before this method asks or writes anything, so a false result ends the sending
    // early.
    if (!F_DigitacaoPedido->ValidaTipoFretePedidoRomaneio(sequencial_romaneio.toDouble()))
        throw platform::Abort();

    // This key serves the registry consultation and its message; the shown row's manifest takes
    // precedence over sequencial_romaneio.
    double romaneio = sequencial_romaneio.toDouble();
    const bool comLinha = Q_Pedido_Romaneio->isActive() && !Q_Pedido_Romaneio->isEmpty();
    if (comLinha)
        romaneio = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat();
    // The loading dialog consults in every case. The plain one asks DeveConsultarSefaz about the
    // current row's company and customer, and an empty list means no consultation.
    bool consulta = carregamento();
    if (!consulta && comLinha)
        consulta = DeveConsultarSefaz(QStringLiteral("ROMANEIO"),
                                      Q_Pedido_Romaneio->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asFloat(),
                                      Q_Pedido_Romaneio->fieldByName(QStringLiteral("ID_ENTIDADE_CLIENTE"))->asFloat());
    if (consulta) {
        // The custom deleter gives the form back through release() on every way out of this block,
        // exceptions included.
        std::unique_ptr<TF_ExpedicaoNovoConsultaClienteSefaz, void (*)(TF_ExpedicaoNovoConsultaClienteSefaz*)>
            consultaForm(new TF_ExpedicaoNovoConsultaClienteSefaz(this),
                         [](TF_ExpedicaoNovoConsultaClienteSefaz* f) { f->release(); });
        consultaForm->gerenciaConsultaClienteSefaz(romaneio);
        if (consultaForm->bloqueado)
            platform::ui::refuse(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") + chave(romaneio)
                                 + QStringLiteral(") possui Cliente(s) Bloqueado(s). ") + QStringLiteral("\r\n")
                                 + consultaForm->sMsg);
        // A blocked customer stops the sending outright, but orders that merely could not be
        // consulted may pass: that takes both a yes here and a true from
        // validarPedidosSemConsulta.
        if (consultaForm->qtdeNaoConsultado > 0) {
            if (platform::ui::messageBox(
                    QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja "
                                   "Liberar o Romaneio para Expedição?"),
                    MsgKind::Confirmation, MsgButtons::YesNo)
                != platform::ui::Answer::Yes)
                throw platform::Abort();
            if (!validarPedidosSemConsulta())
                throw platform::Abort();
        }
    }

    {
        // The reversal and the sent mark belong in one transaction. A manifest reversed but not
        // marked as sent would be turned round again at the next attempt.
        platform::data::TransactionScope transacao(*F_DigitacaoPedido->MainTable->session());
        if (!carregamento()) {
            auto parametro = frame::openQuery(lit(kOrdemEntrega), {{"codigo_empresa", empresa()}});
            if (parametro->isEmpty())
                platform::ui::refuse(QStringLiteral("É necessário configurar o tipo da ordem do romaneio ")
                                         + QStringLiteral("\r\n")
                                         + QStringLiteral("no programa de parâmetros de vendas. "),
                                     MsgKind::Warning);
            // Only the value 1 reverses the positions; another value leaves them as they are, and
            // a missing parameter row refuses the sending.
            if (parametro->field(0)->asInteger() == 1)
                manifests::InverteOrdemCarregamento(sequencial_romaneio.toDouble());
        }
        frame::execQuery(lit(kExpedido),
                         {{"observacoes", Edit1->text()}, {"romaneio", sequencial_romaneio.toDouble()}});
        transacao.commit();
    }

    // Runs after the commit, since the statements above still need the key and the observations
    // text. Emptying Edit1 keeps the text from going along with the next manifest.
    semRomaneio();
    VerificaRomaneioAberto();
    Edit1->clear();
    return true;
}

// ---- closing ----

bool TF_AdicionaPedidoRomaneioBase::onCloseQuery()
{
    if (!Q_Pedido_Romaneio->isActive() || Q_Pedido_Romaneio->isEmpty())
        return true;
    // The loading dialog closes only once its manifest is sent or emptied.
    if (carregamento())
        return false;
    // Stays false when an exception cuts the sending or the removal short, so the dialog remains
    // open.
    bool fechou = false;
    platform::ui::guard(
        [this, &fechou] {
            if (platform::ui::messageBox(QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"),
                                         MsgKind::Confirmation, MsgButtons::YesNo)
                == platform::ui::Answer::Yes)
                fechou = enviaRomaneio();
            else
                fechou = retiraTodos();
        },
        this);
    return fechou;
}

platform::data::StatementList manifests::catalogue::AdicionaPedidoRomaneioEnvio()
{
    using platform::data::Runs;
    // Each statement appears as finished text, with its placeholder filled by the real variants or
    // by sample keys such as (1,2). A changed placeholder above has to be matched here.
    return {
        {"TF_AdicionaPedidoRomaneio.retiraPedidos (detach)",
         lit(kRetira).arg(
             QStringLiteral("where sequencial_pedido in (select numero from torva.clausula_in where chave = 0)"))},
        {"TF_AdicionaPedidoRomaneioCarregamento.retiraPedidos (detach)",
         lit(kRetira).arg(QStringLiteral("where sequencial_pedido in (1,2)"))},
        {"TF_AdicionaPedidoRomaneio.excluiRomaneioVazio", lit(kExcluiRomaneio).arg(QString())},
        {"TF_AdicionaPedidoRomaneioCarregamento.excluiRomaneioVazio", lit(kExcluiRomaneio).arg(lit(kSemItemRomaneio))},
        {"TF_AdicionaPedidoRomaneio.renumeraRestantes", kRenumera},
        {"TF_AdicionaPedidoRomaneio.Q_Pedido_RomaneioAfterScroll (last position)", kMaiorOrdem, Runs::EveryOpening},
        {"TF_AdicionaPedidoRomaneio.b_SobeClick", lit(kMove).arg(QStringLiteral("ADIANTA_ORDEM_CARREGAMENTO"))},
        {"TF_AdicionaPedidoRomaneio.b_DesceClick", lit(kMove).arg(QStringLiteral("RETARDA_ORDEM_CARREGAMENTO"))},
        {"TF_AdicionaPedidoRomaneio.b_EnviarClick (delivery order)", kOrdemEntrega},
        {"TF_AdicionaPedidoRomaneio.b_EnviarClick (sent)", kExpedido},
        {"InverteOrdemCarregamento (orders)", kPedidosDecrescentes},
    };
}
