// The customer's credit situation: its refresh, its figures and the limit predicates.
#include "orders/CreditoCliente.h"

#include "frame/TempQuery.h"
#include "orders/PedidoItens.h"
#include "orders/editor/DigitacaoPedidoDetalheLimitesSql.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QThread>

using platform::lit;

namespace orders {

namespace {

// Shown for the session user and the confirming user alike, since both checks end in
// VerificaUsuarioHabilitacao.
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Habilitar o Pedido");

} // namespace

CreditoCliente::CreditoCliente(platform::data::Session& sessao, PedidoCabecalho& cabecalho, PedidoItens& itens,
                               QObject* parent)
    : QObject(parent), Cabecalho(cabecalho), Itens(itens), sessao_(sessao)
{
    using namespace orders::editor;
    // Creates a query owned by this object. A null statement leaves its SQL unset, as
    // Q_Credito_Cliente needs, because its text is chosen at each refresh.
    const auto consulta = [&](const char* nome, const char* sql) {
        auto* q = new platform::data::Query(&sessao, this);
        q->setObjectName(lit(nome));
        if (sql)
            q->setSqlText(lit(sql));
        return q;
    };
    Q_Credito_Cliente = consulta("Q_Credito_Cliente", nullptr);
    DsQ_Credito_Cliente = Q_Credito_Cliente;
    // These two hold only the alternative statements: AtualizaCreditoCliente copies the SQL of one
    // of them into Q_Credito_Cliente and opens that query instead. Both must therefore return the
    // columns that the handler below formats and that credito() reads.
    Q_CreditoCliente = consulta("Q_CreditoCliente", kCreditoCliente);
    Q_CreditoClienteRPL = consulta("Q_CreditoClienteRPL", kCreditoClienteRPL);
    Q_Pedidos_Dia = consulta("Q_Pedidos_Dia", kPedidosDia);
    Q_Credito_Cliente->afterOpen.add([](platform::data::Dataset& DataSet) {
        for (const char* nome :
             {"valor_limite_pedido_rede", "valor_limite_pedido", "valor_debito_total", "valor_credito_total",
              "valor_disponivel", "valor_disponivel_exibicao", "valor_debito_financeiro", "valor_tolerancia_ctg",
              "valor_debito_pedidos_pendentes", "VALOR_DEBITO_PED_EXIBICAO"})
            DataSet.fieldByName(lit(nome))->setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    });
    // Emitted only when the situation really opens. A refresh that finds no customer row emits
    // atualizando() and ends without this signal.
    Q_Credito_Cliente->afterOpen.add([this](platform::data::Dataset&) { Q_EMIT situacaoAberta(exibicao()); });
}

// Reads the figures through credito(), so with no open row each of them is 0, and the first three
// flags come out false. limitesReplicados depends on the company setting alone.
CreditoCliente::Exibicao CreditoCliente::exibicao() const
{
    Exibicao e;
    e.atualizada = credito("situacao_atualizacao") != 0;
    e.comSaldo = credito("valor_disponivel") > 0;
    e.analiseExterna = credito("forma_analise_credito") == 2;
    e.limitesReplicados = vUtilizaLimiteCreditoRpl.toInt() == 1;
    return e;
}

bool CreditoCliente::limitesDaRede() const
{
    // The row is tested for presence before its columns are read. A filled CGC_MATRIZ is not
    // enough: the customer's own IGNORAR_LIMITE_CREDITO_MATRIZ at 1 turns the chain's limits off.
    return Q_Cliente->isActive() && !Q_Cliente->isEmpty()
           && !Q_Cliente->fieldByName(QStringLiteral("CGC_MATRIZ"))->isNull()
           && Q_Cliente->fieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->asInteger() != 1;
}

CreditoCliente::~CreditoCliente() = default;

// Closes before binding, so the row is read again for the header's present customer and company,
// even if the query was open for another order. Q_Cliente must have been set by then.
void CreditoCliente::AbreCliente()
{
    Q_Cliente->close();
    Q_Cliente->paramByName(QStringLiteral("CODIGO_ENTIDADE"))
        .setValue(Cabecalho.campo("CODIGO_ENTIDADE_CLIENTE")->value());
    Q_Cliente->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Cabecalho.campo("CODIGO_EMPRESA")->value());
    Q_Cliente->open();
}

// Reopens the customer row, picks the statement for the company's kind of limits, brings
// replicated limits up to date if that has not been done yet, and opens the situation last. The
// customer comes first because its CODIGO_CLIENTE feeds both the central update and the statement.
void CreditoCliente::AtualizaCreditoCliente()
{
    Q_EMIT atualizando();
    Q_Credito_Cliente->close();
    AbreCliente();
    // The situation stays closed here, so every figure reads 0 and no limit predicate reports an
    // excess. The next predicate finds it closed and tries the refresh again.
    if (Q_Cliente->isEmpty())
        return;
    const bool replicado = vUtilizaLimiteCreditoRpl.toInt() == 1;
    Q_Credito_Cliente->setSql((replicado ? Q_CreditoClienteRPL : Q_CreditoCliente)->sql());
    // Kept apart because the situation is opened from two places below: after a normal update and
    // after a failed one.
    const auto abre = [this] {
        const auto param = [this](const char* nome, const QVariant& valor) {
            Q_Credito_Cliente->paramByName(lit(nome)).setValue(valor);
        };
        param("CODIGO_CLIENTE", Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value());
        param("SEQUENCIAL_CATEGORIA_PEDIDO", Cabecalho.campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
        param("DATA_ENTREGA", Cabecalho.campo("DATA_ENTREGA")->value());
        param("SEQUENCIAL_CONDICAO_PAGAMENTO", Cabecalho.campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
        param("CODIGO_EMPRESA", Cabecalho.campo("CODIGO_EMPRESA")->value());
        // The order number is bound only if the chosen statement has that parameter; the other
        // parameters are expected in both statements.
        if (Q_Credito_Cliente->params().findParam(QStringLiteral("SEQUENCIAL_PEDIDO")))
            param("SEQUENCIAL_PEDIDO", Cabecalho.campo("SEQUENCIAL_PEDIDO")->asFloat());
        Q_Credito_Cliente->open();
    };
    // The central update is slow, so the flag in the header object limits it to one run until
    // something resets the flag. Computed limits skip it, and so does a header without a customer.
    if (replicado && !Cabecalho.vExecutouAtualizacaoLimiteCredCliente
        && !Cabecalho.campo("CODIGO_ENTIDADE_CLIENTE")->asString().trimmed().isEmpty()) {
        try {
            atualizaHistoricoCredito();
        } catch (...) {
            // atualizaHistoricoCredito swallows the errors of its attempts, so this handles
            // whatever else escapes it. The flag is set so that the update is not repeated, and
            // the situation is opened before the error goes on, so the editor still has figures to
            // show.
            Cabecalho.vExecutouAtualizacaoLimiteCredCliente = true;
            abre();
            throw;
        }
        Cabecalho.vExecutouAtualizacaoLimiteCredCliente = true;
    }
    abre();
}

// Up to three attempts at the central database; its errors never reach the user. Inside a save the
// procedure's work joins that save's transaction, so the save is committed or undone as one.
void CreditoCliente::atualizaHistoricoCredito()
{
    const QVariant cliente = Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value();
    const QVariant empresa = Cabecalho.campo("CODIGO_EMPRESA")->value();
    // Ends early only when P_ATUALIZOU comes back as 1. Another answer is retried at once, while
    // an error waits a second first, so three errors block the calling thread for about three
    // seconds on top of the calls. After the last attempt it returns normally, and the caller goes
    // on with the figures there are.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            platform::data::TransactionScope tx(sessao_);
            const QVariantMap saida =
                sessao_.call(QStringLiteral("TORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE"),
                             {{QStringLiteral("P_CODIGO_CLIENTE"), cliente},
                              {QStringLiteral("P_EMPRESA_LOCAL"), empresa},
                              {QStringLiteral("P_ATUALIZOU"), 0, platform::data::ParamDirection::InOut}});
            // Committed before the answer is examined, so the procedure's work is kept even when
            // it does not report 1.
            tx.commit();
            if (saida.value(QStringLiteral("P_ATUALIZOU")).toInt() == 1)
                return;
        } catch (const std::exception&) {
            QThread::msleep(1000);
        }
    }
}

double CreditoCliente::credito(const char* coluna) const
{
    // A missing row and a real zero look the same to callers. For the limits, 0 means that nothing
    // is refused.
    if (!Q_Credito_Cliente->isActive() || Q_Credito_Cliente->isEmpty())
        return 0;
    return Q_Credito_Cliente->fieldByName(lit(coluna))->asFloat();
}

// True only if three things hold together: the category blocks by limit, the customer's situation
// blocks by limit, and the value is above the available credit. It also has effects: it may
// refresh the situation, it reopens Q_Categoria, and with atualizaItem it changes the current
// item.
bool CreditoCliente::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem)
{
    // Card payments are never limited.
    if (Cabecalho.campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT")
        return false;
    // Computed limits are recomputed at every test; replicated ones are read once.
    if (!Q_Credito_Cliente->isActive() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        AtualizaCreditoCliente();
    const double disponivel = credito("VALOR_DISPONIVEL");
    if (atualizaItem) {
        // The field can be written only in an edit state. Nothing here posts the item, so that is
        // left to the caller.
        if (!Itens.Q_Item_Pedido->isEditing())
            Itens.Q_Item_Pedido->edit();
        Itens.Q_Item_Pedido->fieldByName(QStringLiteral("LIMITE_CREDITO_CLIENTE"))->setAsFloat(disponivel);
    }
    Q_Categoria->close();
    Q_Categoria->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        .setValue(Cabecalho.campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    Q_Categoria->open();
    const bool categoriaBloqueia =
        !Q_Categoria->isEmpty() && Q_Categoria->fieldByName(QStringLiteral("BLOQUEIO_POR_LIMITE"))->asInteger() == 1;
    // The comparison is strict: with 500.00 available, a pending 500.00 passes and 500.01 exceeds.
    return categoriaBloqueia && credito("bloqueio_limite_cliente") == 1 && valorPendente > disponivel;
}

// The customer's limit per order (or per day); at 0 the head office's; negative means none.
double CreditoCliente::limitePedido() const
{
    // An own limit of 0 with 5000 for the chain gives 5000; an own limit of -1 gives 0 without
    // looking at the chain. A failure while reading also gives 0, which the callers take as no
    // limit.
    try {
        const double proprio = credito("valor_limite_pedido");
        if (proprio > 0)
            return proprio;
        if (proprio < 0)
            return 0;
        const double rede = credito("valor_limite_pedido_rede");
        return rede > 0 ? rede : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool CreditoCliente::UltrapassouLimitePedido(double valorPendente)
{
    if (Cabecalho.campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT")
        return false;
    // An open situation is reused here even with computed limits, unlike in the credit test, so
    // the limit is the one from the last refresh.
    if (!Q_Credito_Cliente->isActive())
        AtualizaCreditoCliente();
    const double limite = limitePedido();
    // Reaching the limit is allowed: with a limit of 1000 and an order of 900, a pending 100
    // passes and 101 exceeds.
    return limite > 0 && limite < Cabecalho.campo("VALOR_TOTAL")->asFloat() + valorPendente;
}

// No card exemption here. A limit of 0 never refuses; a day whose other orders already used the limit
// refuses any further value.
bool CreditoCliente::UltrapassouLimiteDia(double valorPendente)
{
    if (!Q_Credito_Cliente->isActive())
        AtualizaCreditoCliente();
    Q_Pedidos_Dia->close();
    const bool cliente = Q_Cliente->isActive() && !Q_Cliente->isEmpty();
    // Without a customer row the parameter is bound to null rather than left with the value of an
    // earlier call.
    Q_Pedidos_Dia->paramByName(QStringLiteral("P_CODIGO_CLIENTE"))
        .setValue(cliente ? Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value() : QVariant());
    // The order's own number is passed so that its value is left out of the day's sum; the
    // header's total is added below and would otherwise count twice.
    Q_Pedidos_Dia->paramByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))
        .setValue(Cabecalho.campo("SEQUENCIAL_PEDIDO")->value());
    // The time of day is dropped, so the parameter carries the issue day at midnight.
    Q_Pedidos_Dia->paramByName(QStringLiteral("P_DATA_EMISSAO"))
        .setValue(QDateTime(Cabecalho.campo("DATA_EMISSAO")->asDateTime().date(), QTime(0, 0)));
    Q_Pedidos_Dia->paramByName(QStringLiteral("LIMITE_REDE")).setValue(credito("valor_limite_pedido_rede"));
    Q_Pedidos_Dia->open();
    const double limite = limitePedido();
    if (limite <= 0)
        return false;
    const double doDia = Q_Pedidos_Dia->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat();
    // With a limit of 1000, 600 in other orders and 300 in this one, a pending 100 passes and 150
    // makes 1050 and exceeds.
    return doDia + Cabecalho.campo("VALOR_TOTAL")->asFloat() + valorPendente > limite;
}

bool CreditoCliente::LiberaPedidoSemSintegra(const QString& usuario) const
{
    // No row, or a first column other than 1, means that the user lacks the right.
    const auto q = frame::openQuery(lit(orders::editor::kLiberaPedidoSemSintegra), {{"USUARIO", usuario.trimmed()}});
    return !q->isEmpty() && q->field(0)->asInteger() == 1;
}

void CreditoCliente::VerificaHabilitacao(const QString& usuario, const QString& situacaoSintegra,
                                         const QString& situacaoMostrada) const
{
    VerificaUsuarioHabilitacao(usuario);
    // Only situacaoSintegra decides; situacaoMostrada just completes the message.
    if (situacaoSintegra != u"N")
        platform::ui::refuse(QStringLiteral("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ")
                                 + situacaoMostrada,
                             platform::ui::MsgKind::Warning);
}

void CreditoCliente::VerificaUsuarioHabilitacao(const QString& usuario) const
{
    if (!LiberaPedidoSemSintegra(usuario))
        platform::ui::refuse(kSemPermissao, platform::ui::MsgKind::Warning);
}

void CreditoCliente::RegistraOcorrenciaCliente(const QVariant& codigoCliente, const QString& historico)
{
    // The customer is the caller's argument and not the row in Q_Cliente, so this works whether or
    // not that query is open.
    frame::execQuery(lit(orders::editor::kRegistraOcorrenciaCliente),
                     {{"CODIGO_CLIENTE", codigoCliente}, {"HISTORICO", historico}});
}

} // namespace orders
