// The order's customer: the search among the agent's customers, the checks that the customer belongs to
// the agent (and region), what the customer brings to the header, its address and active entity, and the
// step that opens the first item of a new order once the header is complete.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheClienteSql.h"
#include "orders/editor/DigitacaoPedidoDetalheConsulta.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace {

using frame::openQueryWith;
using orders::editor::comCondicao;
using orders::editor::preencheRegioesRepresentante;
using platform::lit;
using platform::ui::MsgKind;
using platform::ui::setFocusIfCan;

// Hands the keys typed in an edit to its key-down handler before the edit sees them. The keys it names
// are the edit's own: the form's shortcut on the same key (Esc leaves the editor) gives way.
class TeclasDoControle : public QObject {
public:
    // The control becomes the filter's parent, so Qt deletes the filter together with the edit.
    // That is why callers can create one with new and keep no pointer to it.
    TeclasDoControle(QWidget* controle, QList<int> teclas, std::function<bool(QKeyEvent*)> handler)
        : QObject(controle), teclas_(std::move(teclas)), handler_(std::move(handler))
    {
        controle->installEventFilter(this);
    }

protected:
    // Qt offers a key as ShortcutOverride before it fires a shortcut. Accepting that event makes
    // the key arrive as an ordinary KeyPress, which the second half of this method passes to the
    // handler. Keys outside teclas_ still reach the handler as KeyPress, but only when no shortcut
    // takes them first.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && teclas_.contains(static_cast<QKeyEvent*>(event)->key())) {
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // Stays false unless the handler runs to its return, so a key whose handling is cut short
        // is not reported as consumed.
        bool consumida = false;
        platform::ui::guard([&] { consumida = handler_(static_cast<QKeyEvent*>(event)); }, watched);
        return consumida;
    }

private:
    QList<int> teclas_;
    std::function<bool(QKeyEvent*)> handler_;
};

// Keeps a null field as an invalid QVariant, so a missing code is bound as no value and not as a
// number.
QVariant inteiro(const platform::data::Field* f) { return f->isNull() ? QVariant() : QVariant(f->asInteger()); }

// A region of 0 counts as no region, just like null.
bool temRegiao(const platform::data::Field* regiao) { return !regiao->isNull() && regiao->asFloat() != 0; }

} // namespace

// Entering and leaving DBEdit4 work as a pair: the enter handler records the customer code and the
// exit handler compares it with the code then in the field. Both go through the same wiring as the
// button, so all customer checks start from these connections.
void TF_DigitacaoPedidoDetalhe::wireCliente()
{
    using platform::ui::connectGuarded;
    connectGuarded(B_Cliente, &QToolButton::clicked, this, [this] { B_ClienteClick(); });
    platform::ui::setOnEnter(DBEdit4, [this] { DBEdit4Enter(); });
    platform::ui::setOnExit(DBEdit4, [this] { DBEdit4Exit(); });
    platform::ui::bindSearchKey(DBEdit4, B_Cliente);
    // Escape has to be listed here as well as tested in DBEdit4KeyDown; without the listing the
    // form's shortcut would take the key before the handler saw it.
    new TeclasDoControle(DBEdit4, {Qt::Key_Escape}, [this](QKeyEvent* Key) { return DBEdit4KeyDown(Key); });
}

// Returning true stops the key from reaching the edit. Every key other than Escape is passed on
// untouched.
bool TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(QKeyEvent* Key)
{
    if (Key->key() != Qt::Key_Escape)
        return false;
    // The agent's edit is the first choice; the panel around both fields takes the focus when
    // DBEdit1 cannot.
    if (!setFocusIfCan(DBEdit1))
        setFocusIfCan(Panel_AgenteCliente);
    return true;
}

// The baseline for DBEdit4Exit, which treats the customer as unchanged when the code on leaving
// equals this one.
void TF_DigitacaoPedidoDetalhe::DBEdit4Enter() { vcodClienteAntigo = campo("CODIGO_ENTIDADE_CLIENTE")->asFloat(); }

void TF_DigitacaoPedidoDetalhe::B_ClienteClick()
{
    // The focus moves before anything is written, so when the edit did not have it yet,
    // DBEdit4Enter records the old customer code before the search replaces it.
    setFocusIfCan(DBEdit4);
    using namespace orders::editor;
    // With the company filter "R" the presence of an agent is judged by its entity code, otherwise
    // by its agent code. The value bound to the statement is CODIGO_REPRESENTANTE in both cases.
    const bool porRegiao = vFiltro_digitacao_pedido == u"R";
    const bool representante =
        porRegiao ? !campo("CODIGO_ENTIDADE_REPRESENTANTE")->isNull() : !campo("CODIGO_REPRESENTANTE")->isNull();
    const bool regiao = temRegiao(campo("SEQUENCIAL_REGIAO_VENDA"));
    QString sql = comCondicao(lit(kPesquisaCliente), "/*REPRESENTANTE*/", kCondicaoVinculoAtivo, representante);
    PesquisaParametros parametros;
    // The parameter is added under the same flag that puts the link condition in the statement, so
    // the bound names match the placeholders in the text.
    if (representante)
        parametros.emplace_back(QStringLiteral("CODIGO_REPRESENTANTE"), inteiro(campo("CODIGO_REPRESENTANTE")));
    // Three cases for the region. With filter "R", an agent and region 5, only customers of region
    // 5 are listed; with the region null or 0, those of all the agent's regions; without an agent,
    // or under another filter, no region condition applies.
    if (porRegiao && representante && regiao) {
        sql = comCondicao(sql, "/*REGIAO*/", kCondicaoRegiaoCliente, true);
        parametros.emplace_back(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), inteiro(campo("SEQUENCIAL_REGIAO_VENDA")));
    } else if (porRegiao && representante) {
        // This must run before the search opens: the condition on the next line reads the regions
        // from the IN-list work table, and takes no parameter of its own.
        preencheRegioesRepresentante(inteiro(campo("CODIGO_REPRESENTANTE")));
        sql = comCondicao(sql, "/*REGIAO*/", kCondicaoRegioesRepresentante, true);
    } else {
        sql = comCondicao(sql, "/*REGIAO*/", kCondicaoRegiaoCliente, false);
    }
    // An invalid or null result means nothing was chosen, and the header keeps the customer it
    // had.
    const QVariant cliente = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), parametros);
    if (!cliente.isValid() || cliente.isNull())
        return;
    campo("CODIGO_ENTIDADE_CLIENTE")->setValue(cliente);
    // Within the agent's regions the customer is checked at once; otherwise its agent is looked up and the
    // checks wait for the field to be left.
    if (porRegiao && representante)
        DBEdit4Exit();
    else
        BuscaRepresentanteCliente();
}

// Loads the customer typed or picked, writes its code, name and sales region to the header, and
// then looks for the agents serving it in that region. No agent ends in Abort, a single one is
// written to the header and both exits are run, and several leave the agent field as it was.
void TF_DigitacaoPedidoDetalhe::BuscaRepresentanteCliente()
{
    platform::data::Field* cliente = campo("CODIGO_ENTIDADE_CLIENTE");
    if (cliente->isNull() || !RegistroAlterado(MainTable) || sair)
        return;
    // The query is closed before its parameter changes and opened again for the new entity. The
    // Q_Cliente fields are read only after AbreCliente, so that they belong to this customer.
    Q_Entidade->close();
    Q_Entidade->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(cliente->value());
    Q_Entidade->open();
    Credito.AbreCliente();
    campo("CODIGO_CLIENTE")->setValue(Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value());
    campo("NOME_CLIENTE")->setValue(Q_Cliente->fieldByName(QStringLiteral("NOME"))->value());

    // This also writes the region to the header, and a customer without one is refused here,
    // before any agent is looked up.
    const QVariant regiao = orders::editor::regiaoVendaDoCliente(*MainTable);

    const orders::PedidoCabecalho::AgenteDoCliente agente = Cabecalho.RepresentanteDoCliente(regiao);
    if (agente.nenhum) {
        platform::ui::messageBox(QStringLiteral("Não existe Representante relacionado com este cliente!"),
                                 MsgKind::Warning, platform::ui::MsgButtons::Ok);
        if (!setFocusIfCan(DBEdit4))
            setFocusIfCan(Panel_AgenteCliente);
        // Abort also unwinds DBEdit4Exit when that was the caller, so none of its later steps run
        // for a customer without an agent.
        throw platform::Abort();
    }
    // The only agent of the customer's region is taken, whether or not one was typed.
    if (!agente.unico)
        return;
    // The agent must be in the header before the exits run. DBEdit4Exit calls back into this
    // method only while the agent is null, so a filled field is what ends the recursion between
    // the two.
    campo("CODIGO_ENTIDADE_REPRESENTANTE")->setValue(agente.entidade);
    DBEdit1Exit();
    DBEdit4Exit();
}

// A blank customer empties the header's customer data and stops. Otherwise a missing agent is
// looked up first, then the link between the two is checked, and only a customer that passes is
// applied to the header. Credit and the active-entity check come last.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit()
{
    platform::data::Field* cliente = campo("CODIGO_ENTIDADE_CLIENTE");
    platform::data::Field* agente = campo("CODIGO_ENTIDADE_REPRESENTANTE");
    if (cliente->asString().trimmed().isEmpty()) {
        if (editando() || inserindo()) {
            // Fields that are already null are left alone. The entity id below is set to 0 instead
            // of being cleared.
            for (const char* f : {"CODIGO_CLIENTE", "NOME_CLIENTE"})
                if (!campo(f)->isNull())
                    campo(f)->clear();
            vUf_Cliente.clear();
            campo("ID_ENTIDADE_CLIENTE")->setAsInteger(0);
        }
        return;
    }
    if (agente->isNull() && RegistroAlterado(MainTable)) {
        BuscaRepresentanteCliente();
        // The agent it found has already run this exit through; a second run would open the first item twice.
        if (!agente->isNull())
            return;
    }
    // An agent still null here, for example when several serve the customer, skips the link check
    // and aplicaCliente below; the remaining steps still run.
    vcodClienteNovo = cliente->asFloat();
    const bool mesmoCliente = vcodClienteAntigo == vcodClienteNovo;

    if (!agente->isNull() && RegistroAlterado(MainTable)) {
        using Vinculo = orders::PedidoCabecalho::ClienteRepresentante;
        switch (Cabecalho.ClienteDoRepresentante(mesmoCliente, vFiltro_digitacao_pedido == u"R")) {
        case Vinculo::Dele: break;
        case Vinculo::DeOutro:
            // There is no break because a refusal ends in Abort, which leaves the switch.
            platform::ui::refuse(QStringLiteral("Este Cliente não é deste Representante!"), MsgKind::Warning, DBEdit4);
        case Vinculo::ForaDaRegiao:
            platform::ui::messageBox(
                QStringLiteral("Este Cliente não é deste Representante ou o Cliente não pertence a Região de "
                               "Venda informada!"),
                MsgKind::Warning, platform::ui::MsgButtons::Ok);
            // Clearing the field means that leaving it again takes the blank path at the top,
            // which also removes the customer's code and name.
            cliente->clear();
            setFocusIfCan(DBEdit4);
            throw platform::Abort();
        }
        if (!cliente->isNull() && RegistroAlterado(MainTable) && !sair)
            aplicaCliente(mesmoCliente);
    }

    Visualiza_Descontos();
    if (vcodClienteAntigo != vcodClienteNovo) {
        // Reset only for a different customer, and before AtualizaCreditoCliente is called below.
        Cabecalho.vExecutouAtualizacaoLimiteCredCliente = false;
        CarregaModalidadeFrete();
    }
    if (!cliente->asString().trimmed().isEmpty())
        Credito.AtualizaCreditoCliente();
    if (Cabecalho.Cliente_OK) {
        const QVariant entidade =
            BuscaValor(QStringLiteral("TORVA_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
                       QStringLiteral("CODIGO_CLIENTE"), QString(), inteiro(campo("CODIGO_CLIENTE")));
        // The entity id is looked up from the customer's code, and a result of 0 refuses the
        // customer.
        if (EntidadeAtiva(entidade.toDouble()) == 0)
            platform::ui::refuse(
                QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro "
                               "de Entidades! "));
    }
}

// Copies the customer's row to the header, then fills the defaults that depend on it, checks the
// address and finally moves a new order on to its next step. The row must be loaded first, since
// nearly everything below reads Q_Cliente or the fields written from it.
void TF_DigitacaoPedidoDetalhe::aplicaCliente(bool mesmoCliente)
{
    // Dropped up front so that the previous customer's value cannot remain when the steps below
    // supply none.
    campo("ID_ESPECIE_COBRANCA")->clear();
    Q_Entidade->close();
    Q_Entidade->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(campo("CODIGO_ENTIDADE_CLIENTE")->value());
    Q_Entidade->open();
    Credito.AbreCliente();
    const bool linha = !Q_Cliente->isEmpty();
    // Without a customer row each field receives a null value, so the header does not keep data of
    // the customer before.
    const auto doCliente = [&](const char* nome) {
        return linha ? Q_Cliente->fieldByName(lit(nome))->value() : QVariant();
    };
    campo("CODIGO_CLIENTE")->setValue(doCliente("CODIGO_CLIENTE"));
    campo("NOME_CLIENTE")->setValue(doCliente("NOME"));
    vUf_Cliente = doCliente("UF").toString();
    campo("ID_ENTIDADE_CLIENTE")->setValue(doCliente("ID_ENTIDADE"));
    // The tab shows only for the state code "EX". A missing row gives an empty state and hides it.
    PageControl1->setTabVisible(PageControl1->indexOf(entrega_->Tab_Exp), vUf_Cliente == u"EX");
    if (linha) {
        ExibeLimitesCredito();
        Label20->setText(Q_Cliente->fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->asString() == u"D"
                             ? QStringLiteral("Limite p/ Dia")
                             : QStringLiteral("Limite p/ Pedido"));
    }
    Visualiza_Descontos();
    Cabecalho.Cliente_OK = true;
    entrega_->abreLocalEntrega();

    // The region is kept only when the header has one and the customer did not change. Leaving
    // customer 100 as 100 with region 5 keeps 5; changing 100 to 250, or having region 0, reads
    // the customer's own region again.
    if (!(temRegiao(campo("SEQUENCIAL_REGIAO_VENDA")) && mesmoCliente))
        orders::editor::regiaoVendaDoCliente(*MainTable);

    // The customer's defaults, in this order: each one reads what the one before it wrote.
    CategoriaPadraoCliente();
    // A customer with commercial sections takes its price table from the section chosen.
    if (linha && Q_Cliente->fieldByName(QStringLiteral("TEM_SECAO"))->asInteger() == 0) {
        // No section has to be chosen for this customer, so the section counts as settled and the
        // default price table can be set at once.
        Cabecalho.Secao_OK = true;
        TabelaPrecoPadraoCliente();
    }
    CondicaoPagamentoPadraoCliente();
    if (editando() || inserindo())
        EspecieCobrancaCliente();
    EspecieCobrancaPadraoCliente();

    if (!campo("CODIGO_CLIENTE")->isNull()) {
        // A refused address ends in Abort, so the focus step and the opening of the first item
        // below are not reached.
        orders::editor::verificaEnderecoCliente(inteiro(campo("CODIGO_CLIENTE")));
    }
    pnlSituacaoPagamento->setVisible(campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT");
    AjustaPainelSituacaoCliente();
    // A new order's header: the focus goes to the first incomplete field itself (a control that cannot take
    // it is passed over); a complete header opens the first item.
    if (inserindo() && Cabecalho.Agente_OK) {
        // Holds the name of the first field still missing, or an empty string for a complete
        // header. "NUMERO_TABELA", for instance, sends the focus to DBEdit5. A field that can be
        // reported but has no pair in this table gets no focus.
        const QString falta = Cabecalho.PrimeiroCampoIncompleto();
        const std::pair<const char*, QWidget*> controles[] = {
            {"CODIGO_ENTIDADE_CLIENTE", DBEdit4},          {"ID_SECAO_COMERCIAL", entrega_->DBEdit9},
            {"SEQUENCIAL_CATEGORIA_PEDIDO", DBEdit3},      {"NUMERO_TABELA", DBEdit5},
            {"CODIGO_CONDICAO_PAGAMENTO", DBEdit6},        {"ID_ESPECIE_COBRANCA", DBEdit11},
            {"NOTA_DEVOLUCAO", entrega_->DBNotaDevolucao}, {"DATA_ENTREGA", entrega_->CheckBox1},
            {"QUANTIDADE_PREVISTA", edtQuantidadePrevista}};
        if (falta.isEmpty())
            adicionaSeCabecalhoCompleto();
        // After a complete header this loop does nothing, because no name in the table is empty.
        for (const auto& [nome, controle] : controles)
            if (falta == lit(nome))
                setFocusIfCan(controle);
    }
    AtualizaQuantidadeNegociada();
}

// The statements of the customer field.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheCliente()
{
    using namespace orders::editor;
    using platform::data::Runs;
    // The search and the link check are each listed twice, once per region condition, because the
    // marker can take either text. A new condition used by the customer field needs its own entry
    // here to be covered.
    return {
        {"TF_DigitacaoPedidoDetalhe.PesquisaCliente",
         kPesquisaCliente,
         Runs::OnDemand,
         {{"/*REPRESENTANTE*/", kCondicaoVinculoAtivo}, {"/*REGIAO*/", kCondicaoRegiaoCliente}}},
        {"TF_DigitacaoPedidoDetalhe.PesquisaCliente (agent's regions)",
         kPesquisaCliente,
         Runs::OnDemand,
         {{"/*REPRESENTANTE*/", kCondicaoVinculoAtivo}, {"/*REGIAO*/", kCondicaoRegioesRepresentante}}},
        {"TF_DigitacaoPedidoDetalhe.ClienteDoRepresentante",
         kClienteDoRepresentante,
         Runs::OnDemand,
         {{"/*REPRESENTANTE*/", kCondicaoVinculoAtivo}, {"/*REGIAO*/", kCondicaoRegiaoCliente}}},
        {"TF_DigitacaoPedidoDetalhe.ClienteDoRepresentante (agent's regions)",
         kClienteDoRepresentante,
         Runs::OnDemand,
         {{"/*REPRESENTANTE*/", kCondicaoVinculoAtivo}, {"/*REGIAO*/", kCondicaoRegioesRepresentante}}},
        {"TF_DigitacaoPedidoDetalhe.RegioesRepresentante", kRegioesRepresentante},
        {"TF_DigitacaoPedidoDetalhe.EnderecoEntidade", kEnderecoEntidade},
        {"TF_DigitacaoPedidoDetalhe.EnderecoCliente", kEnderecoCliente},
        {"TF_DigitacaoPedidoDetalhe.RepresentantesCliente", kRepresentantesCliente},
    };
}
