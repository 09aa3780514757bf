// Posting checks of the order's region and sales team: the user's regions, the team and its agent, the
// duplicate order of the day, the region's species and agents, the re-invoicing team, the sales sector.
#include "orders/register/DigitacaoPedidoChecagensComum.h"

#include "orders/OrigemPedido.h"

namespace orders::pedido {

// Applies when the entry filter is "R". The VISUALIZAR_PEDIDOS permission picks which of two
// statements must return a row for the order's region, and no row refuses the save.
void ChecagensPedido::regiaoDoUsuario()
{
    if (c_.vFiltro_digitacao_pedido != u"R")
        return;
    const QVariant regiao = campo("SEQUENCIAL_REGIAO_VENDA")->value();
    const char* sql = permissao("VISUALIZAR_PEDIDOS") != 0 ? kRegiaoExiste : kRegiaoDoUsuario;
    if (!hasRows(lit(sql), {{"SEQUENCIAL_REGIAO_VENDA", regiao}}))
        refuse(QStringLiteral("Região de Venda não permitida para o usuário! "));
}

// Resolves the typed team code to its key and description, then demands that the order's agent
// belong to that team. The two refusals point to different fields: the team code when the team is
// not found, the agent when the membership is missing.
void ChecagensPedido::equipeVenda()
{
    // Outside the "E" filter an order carries no team, so a key left from before is removed rather
    // than saved.
    if (c_.vFiltro_digitacao_pedido != u"E") {
        campo("ID_EQUIPE_VENDA")->clear();
        return;
    }
    if (campo("CODIGO_EQUIPE_VENDA")->asString().isEmpty())
        refuse(QStringLiteral("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."),
               MsgKind::Information);
    const QVariant codigo = campo("CODIGO_EQUIPE_VENDA")->value();
    const auto equipe = openQuery(lit(kEquipeDoUsuario), {{"CODIGO_EQUIPE_VENDA", codigo}});
    if (equipe->isEmpty())
        platform::ui::refuseField(QStringLiteral("CODIGO_EQUIPE_VENDA"),
                                  QStringLiteral("O usuário \"") + UsuarioAtual()
                                      + QStringLiteral("\" não possui permissão de cadastro de pedidos") + CR
                                      + QStringLiteral("na Equipe de Venda informada ou a equipe de venda não existe.")
                                      + CR + CR + QStringLiteral("Informe uma Equipe de Venda válida!"),
                                  MsgKind::Information);
    // The key and description come from the row just found, so the stored team matches the typed
    // code. They are read after the empty test, which must have left the method when there was no
    // row.
    campo("ID_EQUIPE_VENDA")->setValue(equipe->fieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->value());
    campo("DESCRICAO_EQUIPE_VENDA")->setValue(equipe->fieldByName(QStringLiteral("DESCRICAO"))->value());
    if (hasRows(lit(kMembroDaEquipe), {{"CODIGO_ENTIDADE", entidadeRepresentante()}, {"CODIGO_EQUIPE_VENDA", codigo}}))
        return;
    platform::ui::refuseField(
        QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"),
        QStringLiteral("Este representante não existe ou não está relacionado\rcom a Equipe de Venda "
                       "informada !"),
        MsgKind::Warning);
}

// Copies the agent code of the record being posted to the screen, so that the screen's value
// follows the order.
void ChecagensPedido::agenteDoPedido() { c_.codigo_agente = campo("CODIGO_REPRESENTANTE")->asFloat(); }

// Runs when VALIDAR_DUPLICIDADE_PEDIDO is 1. It looks for another order by client, delivery date
// and company, passing this order's own key as well, and leaves the decision to the user. Yes lets
// the save go on.
void ChecagensPedido::pedidoDuplicado()
{
    if (c_.Q_Parametros->fieldByName(QStringLiteral("VALIDAR_DUPLICIDADE_PEDIDO"))->asInteger() != 1)
        return;
    const auto outro = openQuery(lit(kPedidoDuplicado), {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                                         {"DATA_ENTREGA", campo("DATA_ENTREGA")->value()},
                                                         {"CODIGO_EMPRESA", empresaRegistro()},
                                                         {"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value()}});
    if (outro->isEmpty())
        return;
    // Each save that finds the duplicate asks again: a No refuses that save only, the editor keeps the
    // user's changes.
    const auto data = [&](const char* nome) {
        return outro->fieldByName(lit(nome))->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    const auto resposta =
        platform::ui::messageBox(QStringLiteral("Esse cliente já possui pedido para a entrega no dia ")
                                     + data("DATA_ENTREGA") + QStringLiteral(". Este pedido foi digitado em ")
                                     + data("DATA_EMISSAO") + QStringLiteral("! Deseja continuar?"),
                                 MsgKind::Confirmation, platform::ui::MsgButtons::YesNo);
    if (resposta == platform::ui::Answer::Yes)
        return;
    // The flag is set before the exception, which is the last thing this method does. Abort then
    // leaves the chain of checks and with it the save; MainTableAfterPost clears the flag after a
    // later successful post.
    c_.vValidouDuplicidadePedido = true;
    throw platform::Abort();
}

// Checks the billing species and then the agent against the order's region, under the "R" filter.
// The user's permissions decide whether agent and region are tested by separate statements or by a
// single one.
void ChecagensPedido::regrasDaRegiao()
{
    if (c_.vFiltro_digitacao_pedido != u"R")
        return;
    const QVariant regiao = campo("SEQUENCIAL_REGIAO_VENDA")->value();
    const auto especies = openQuery(lit(kEspeciesDaRegiao), {{"SEQUENCIAL_REGIAO_VENDA", regiao}});
    // A region without listed species accepts them all. Once it lists at least one, the order's
    // species must be among them.
    if (!especies->isEmpty()
        && !especies->locate(QStringLiteral("ID_ESPECIE_COBRANCA"), campo("ID_ESPECIE_COBRANCA")->asInteger()))
        refuse(QStringLiteral("Espécie de Cobrança não permitida para esta Região de Venda! "));
    const QVariant agente = entidadeRepresentante();
    // With VISUALIZAR_PEDIDOS the agent is tested against the region alone. The user's own link to
    // the region is then demanded just when VISUALIZAR_REGIOES is 0, and the return keeps the
    // combined test below from running too.
    if (permissao("VISUALIZAR_PEDIDOS") != 0) {
        if (!hasRows(lit(kRepresentanteDaRegiao), {{"CODIGO_ENTIDADE", agente}, {"SEQUENCIAL_REGIAO_VENDA", regiao}}))
            refuse(QStringLiteral("Este agente não é permitido para a região do cliente!"), MsgKind::Information);
        if (permissao("VISUALIZAR_REGIOES") == 0
            && !hasRows(lit(kRegiaoDoUsuarioTrim), {{"SEQUENCIAL_REGIAO_VENDA", regiao}}))
            refuse(QStringLiteral("Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar "
                                  "todas as regiões de venda"),
                   MsgKind::Information);
        return;
    }
    // Without VISUALIZAR_PEDIDOS one statement answers for agent, region and user together. An
    // empty result cannot tell which of them failed, hence a message that names both causes.
    if (!hasRows(lit(kRepresentanteRegiaoUsuario), {{"CODIGO_ENTIDADE", agente}, {"SEQUENCIAL_REGIAO_VENDA", regiao}}))
        refuse(QStringLiteral("Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! "),
               MsgKind::Information);
}

void ChecagensPedido::origemPedido() { c_.AtribuiOrigemPedido(d_); }

// Demands a team code when the filter is "E" and ORIGEM marks the order as made by re-invoicing.
// An order of another origin, or one that already has the code, passes.
void ChecagensPedido::equipeRefaturamento()
{
    if (c_.vFiltro_digitacao_pedido == u"E" && orders::feitoPorRefaturamento(*campo("ORIGEM"))
        && campo("CODIGO_EQUIPE_VENDA")->isNull())
        refuse(QStringLiteral("Atenção! Informe a Equipe de Venda!"), MsgKind::Warning);
}

// Derives the sales sector from the region's own row and overwrites what the order held, so the
// two stay in step. A region that reads as 0 leaves the sector untouched.
void ChecagensPedido::setorVenda()
{
    if (campo("SEQUENCIAL_REGIAO_VENDA")->asFloat() == 0)
        return;
    campo("SEQUENCIAL_SETOR_VENDA")
        ->setValue(BuscaValor(QStringLiteral("TORVA_FIN.REGIAO_VENDA"), QStringLiteral("SEQUENCIAL_SETOR_VENDA"),
                              QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(),
                              campo("SEQUENCIAL_REGIAO_VENDA")->value()));
}

} // namespace orders::pedido
