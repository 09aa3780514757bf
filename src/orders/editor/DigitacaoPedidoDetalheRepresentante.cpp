// The order's agent and sales team: the searches, the checks that the agent serves the user's regions or
// teams, and what the agent brings to the header.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheConsulta.h"
#include "orders/editor/DigitacaoPedidoDetalheRepresentanteSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/NumeroDigitado.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QToolButton>

namespace {

using orders::editor::numeroDe;
using orders::editor::numeroOuZero;

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

using frame::openQueryWith;
using orders::editor::comCondicao;

} // namespace

// The typed team code, when it names one ("0" names none).
static QString equipeDigitada(platform::data::Field* f)
{
    // Blanks around the code are dropped, so " 12 " gives 12, while "0" gives an empty text. The
    // callers take an empty text as no team and leave the team condition out.
    const QString codigo = f->asString().trimmed();
    return codigo == u"0" ? QString() : codigo;
}

// Turns the typed team code into its description and internal id. It runs when the field is left,
// and is also called directly after a search or when the agent brings a team, as setting the field
// from code does not make the user leave it.
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit()
{
    if (campo("CODIGO_EQUIPE_VENDA")->isNull() || !RegistroAlterado(MainTable))
        return;
    const auto q = openQueryWith(lit(orders::editor::kEquipeVendaUsuario),
                                 {{QStringLiteral("CODIGO_EQUIPE_VENDA"), campo("CODIGO_EQUIPE_VENDA")->asString()}});
    // A code the query does not return for this user loses its description and id. The typed code
    // itself stays in the field, and no message is shown here.
    if (q->isEmpty()) {
        campo("DESCRICAO_EQUIPE_VENDA")->clear();
        campo("ID_EQUIPE_VENDA")->clear();
        return;
    }
    campo("DESCRICAO_EQUIPE_VENDA")->setValue(q->fieldByName(QStringLiteral("DESCRICAO"))->value());
    campo("ID_EQUIPE_VENDA")->setValue(q->fieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->value());
}

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick()
{
    platform::ui::setFocusIfCan(dbEquipeVenda);
    const QVariant equipe =
        F_PesquisaGlobal5->Open(lit(orders::editor::kPesquisaEquipe), 1, 2, 1, pgWordSearch, QString());
    // No value means the search was closed without a choice, and the team already in the order
    // stays.
    if (!equipe.isValid() || equipe.isNull())
        return;
    campo("CODIGO_EQUIPE_VENDA")->setValue(equipe);
    dbEquipeVendaExit();
}

// Builds the agent search for the filter in force, by region or by team, and then puts the chosen
// agent through the same checks as a typed one.
void TF_DigitacaoPedidoDetalhe::b_representanteClick()
{
    platform::ui::setFocusIfCan(DBEdit1);
    const bool cliente = !campo("CODIGO_ENTIDADE_CLIENTE")->isNull();
    QString sql;
    PesquisaParametros parametros;
    if (vFiltro_digitacao_pedido == u"R") {
        // A zero in this permission limits the search to what the user condition allows. Any other
        // value leaves that condition out.
        const bool restrito =
            Cabecalho.Q_VerificaPermissao->fieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->asInteger() == 0;
        // A region that is null or 0 counts as none. The same test is repeated in DBEdit1Exit, and
        // the two must agree, or the search would offer agents that the check then refuses.
        const bool regiao =
            !campo("SEQUENCIAL_REGIAO_VENDA")->isNull() && campo("SEQUENCIAL_REGIAO_VENDA")->asFloat() != 0;
        // comCondicao works on a marker inside the SQL and puts the condition there only when its
        // flag is true. The three calls build on one another's result, so each must receive the
        // text the previous one returned, except the first.
        sql = comCondicao(lit(orders::editor::kPesquisaRepresentanteRegiao), "/*USUARIO*/",
                          orders::editor::kCondicaoUsuario, restrito);
        sql = comCondicao(sql, "/*REGIAO*/", orders::editor::kCondicaoRegiao, regiao);
        sql = comCondicao(sql, "/*CLIENTE*/", orders::editor::kCondicaoClienteRepresentante, cliente);
        // A parameter is added under the same flag as its condition, so the list names only
        // parameters that the final SQL contains.
        if (regiao)
            parametros.emplace_back(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                    campo("SEQUENCIAL_REGIAO_VENDA")->asInteger());
        if (cliente)
            parametros.emplace_back(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"),
                                    campo("CODIGO_ENTIDADE_CLIENTE")->asInteger());
    } else {
        // Any filter other than R searches by team, whereas DBEdit1Exit checks the team only when
        // the filter is E.
        const QString equipe = equipeDigitada(campo("CODIGO_EQUIPE_VENDA"));
        sql = comCondicao(lit(orders::editor::kPesquisaRepresentanteEquipe), "/*EQUIPE*/",
                          orders::editor::kCondicaoEquipe, !equipe.isEmpty());
        if (!equipe.isEmpty())
            parametros.emplace_back(QStringLiteral("CODIGO_EQUIPE_VENDA"), equipe);
    }
    const QVariant agente = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), parametros);
    if (!agente.isValid() || agente.isNull())
        return;
    campo("CODIGO_ENTIDADE_REPRESENTANTE")->setValue(agente);
    // Called directly because the value was set from code. It may refuse the agent, and then the
    // customer step below is not reached.
    DBEdit1Exit();
    // The customer's own step runs again because it follows the agent. Only the region filter with
    // no customer yet skips it.
    if (vFiltro_digitacao_pedido != u"R" || cliente)
        DBEdit4Exit();
}

// Checks the agent against the user's regions or teams and then brings its code, name, order form
// and, if needed, its team to the header. The check depends on a changed record, while the filling
// runs each time the field is left.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit()
{
    platform::data::Field* agente = campo("CODIGO_ENTIDADE_REPRESENTANTE");
    // No check is made for an empty or zero agent, for an unchanged record, or while the editor is
    // closing, when a message would hold the user back.
    const bool verifica = !agente->isNull() && agente->asFloat() != 0 && RegistroAlterado(MainTable) && !sair;
    if (verifica && vFiltro_digitacao_pedido == u"R") {
        const bool restrito =
            Cabecalho.Q_VerificaPermissao->fieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->asInteger() == 0;
        const bool regiao =
            !campo("SEQUENCIAL_REGIAO_VENDA")->isNull() && campo("SEQUENCIAL_REGIAO_VENDA")->asFloat() != 0;
        // Uses the user and region conditions of the search, but not the customer one, which only
        // shortens the list offered there.
        QString sql = comCondicao(lit(orders::editor::kRepresentanteRegiao), "/*USUARIO*/",
                                  orders::editor::kCondicaoUsuario, restrito);
        sql = comCondicao(sql, "/*REGIAO*/", orders::editor::kCondicaoRegiao, regiao);
        const auto q = openQueryWith(
            sql, {{QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), agente->value()},
                  {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), campo("SEQUENCIAL_REGIAO_VENDA")->value()}});
        if (q->isEmpty()) {
            // The code relies on refuse not returning: without a region the first message ends the
            // method, and the second is reached only when a region is set.
            if (!regiao)
                platform::ui::refuse(
                    QStringLiteral("Este representante não está relacionado com pelo menos uma região de "
                                   "venda ou \rnão há permissões nas regiões de venda para o usuário ! "),
                    MsgKind::Warning);
            platform::ui::refuse(
                restrito ? QStringLiteral("Este representante não está relacionado com pelo a região de venda "
                                          "ou \rnão há permissões nas região de venda para o usuário ! ")
                         : QStringLiteral("Este representante não está relacionado com a região de venda ou "
                                          "\rnão há permissões na região de venda para o usuário ! "),
                MsgKind::Warning, DBEdit1);
        }
    } else if (verifica && vFiltro_digitacao_pedido == u"E") {
        // The typed team is a bound value: a quote in it neither breaks nor widens the check.
        const QString equipe = equipeDigitada(campo("CODIGO_EQUIPE_VENDA"));
        const QString sql = comCondicao(lit(orders::editor::kRepresentanteEquipe), "/*EQUIPE*/",
                                        orders::editor::kCondicaoEquipe, !equipe.isEmpty());
        const auto q = openQueryWith(sql, {{QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), agente->value()},
                                           {QStringLiteral("CODIGO_EQUIPE_VENDA"), equipe}});
        // While vRepresentanteDigitando is set, no control is passed for the focus, so the message
        // does not send the user back to the agent field.
        if (q->isEmpty())
            platform::ui::refuse(
                QStringLiteral(
                    "Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"),
                MsgKind::Warning, vRepresentanteDigitando ? nullptr : DBEdit1);
    }
    // Outside the check above, so the header is also filled for an unchanged agent. The typed
    // entity code is first exchanged for the internal ID_ENTIDADE, and the lookups that follow use
    // that id. An unknown entity gives a null id.
    if (agente->asFloat() != 0) {
        Q_Entidade->close();
        Q_Entidade->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(agente->value());
        Q_Entidade->open();
        const QVariant idEntidade =
            Q_Entidade->isEmpty() ? QVariant() : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value();
        campo("CODIGO_REPRESENTANTE")->setValue(Cabecalho.codigoRepresentanteDaEntidade(idEntidade));
        campo("NOME_FANTASIA_REPRESENTANTE")
            ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.ENTIDADE"), QStringLiteral("FANTASIA"),
                                  QStringLiteral("ID_ENTIDADE"), QString(), idEntidade));
        campo("FORMA_PEDIDO")
            ->setValue(BuscaValor(QStringLiteral("TORVA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
                                  QStringLiteral("ID_ENTIDADE"), QString(), idEntidade));
        // The agent's team is brought only under the team filter and only into an empty field, so
        // a team the user typed is kept. It is looked up by CODIGO_REPRESENTANTE, which is why
        // that field has to be set first.
        if (vFiltro_digitacao_pedido == u"E" && campo("CODIGO_EQUIPE_VENDA")->asString().trimmed().isEmpty()) {
            campo("CODIGO_EQUIPE_VENDA")
                ->setValue(Cabecalho.BuscaEquipeRepresentante(campo("CODIGO_REPRESENTANTE")->asFloat()));
            dbEquipeVendaExit();
        }
    } else {
        // With no agent, what it had brought is cleared. A field that is already null is not
        // touched, so passing through an empty agent field writes nothing to the record.
        for (const char* f : {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            if (!campo(f)->isNull())
                campo(f)->clear();
    }
    Visualiza_Descontos();
    // The mark needs an entity row that was really found. It is one of those
    // edtQuantidadePrevistaExit requires before it starts adding items.
    Cabecalho.Agente_OK = Q_Entidade->isActive() && !Q_Entidade->isEmpty();
    // An answer of 0 means the entity is inactive. The test reads the id from the query's row, so
    // it is made only after the mark has shown that there is one.
    if (Cabecalho.Agente_OK && EntidadeAtiva(Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->asFloat()) == 0)
        platform::ui::refuse(
            QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                           "Entidades! "));
}

// Joins each field to its search button. The key and the button lead to the same search, and
// leaving the field runs the same method the search calls after a choice.
void TF_DigitacaoPedidoDetalhe::wireRepresentante()
{
    using platform::ui::connectGuarded;
    connectGuarded(b_EquipeVenda, &QToolButton::clicked, this, [this] { b_EquipeVendaClick(); });
    platform::ui::setOnExit(dbEquipeVenda, [this] { dbEquipeVendaExit(); });
    platform::ui::bindSearchKey(dbEquipeVenda, b_EquipeVenda);
    connectGuarded(b_representante, &QToolButton::clicked, this, [this] { b_representanteClick(); });
    platform::ui::setOnExit(DBEdit1, [this] { DBEdit1Exit(); });
    platform::ui::bindSearchKey(DBEdit1, b_representante);
}

// The statements of the agent and sales-team fields.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheRepresentante()
{
    using namespace orders::editor;
    // Next to each statement with markers stand the conditions that can fill them. The marker
    // texts must match those passed to comCondicao in the methods above, and a new condition has
    // to be added in both places. The region check lists two markers and the region search three,
    // as only the search uses the customer.
    return {
        {"TF_DigitacaoPedidoDetalhe.BuscaEquipeRepresentante", kBuscaEquipeRepresentante},
        {"TF_DigitacaoPedidoDetalhe.EquipeVendaUsuario", kEquipeVendaUsuario},
        {"TF_DigitacaoPedidoDetalhe.PesquisaEquipe", kPesquisaEquipe},
        {"TF_DigitacaoPedidoDetalhe.RepresentanteRegiao",
         kRepresentanteRegiao,
         platform::data::Runs::OnDemand,
         {{"/*USUARIO*/", kCondicaoUsuario}, {"/*REGIAO*/", kCondicaoRegiao}}},
        {"TF_DigitacaoPedidoDetalhe.RepresentanteEquipe",
         kRepresentanteEquipe,
         platform::data::Runs::OnDemand,
         {{"/*EQUIPE*/", kCondicaoEquipe}}},
        {"TF_DigitacaoPedidoDetalhe.PesquisaRepresentanteEquipe",
         kPesquisaRepresentanteEquipe,
         platform::data::Runs::OnDemand,
         {{"/*EQUIPE*/", kCondicaoEquipe}}},
        {"TF_DigitacaoPedidoDetalhe.PesquisaRepresentanteRegiao",
         kPesquisaRepresentanteRegiao,
         platform::data::Runs::OnDemand,
         {{"/*USUARIO*/", kCondicaoUsuario},
          {"/*REGIAO*/", kCondicaoRegiao},
          {"/*CLIENTE*/", kCondicaoClienteRepresentante}}},
    };
}
