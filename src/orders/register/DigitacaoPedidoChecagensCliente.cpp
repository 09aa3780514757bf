// Posting checks of the order's customer and agent: active category, freight type, the items' ICMS groups,
// the customer's address and region, the reserved invoice number, blocks, the agent's customers and the
// active entities.
#include "orders/register/DigitacaoPedidoChecagensComum.h"

#include "orders/editor/DigitacaoPedidoDetalheClienteSql.h"

namespace orders::pedido {

namespace {

// The latest block-history row of a customer: its type and motive (empty when none).
std::pair<QString, int> ultimoBloqueio(const QVariant& cliente)
{
    // Only the row the query opens on is read, so it is the statement that must put the latest
    // block first.
    const auto q = openQuery(lit(kUltimoBloqueio), {{"CODIGO_CLIENTE", cliente}});
    // The empty result is an empty type and motive 0, which matches neither "B" nor 7, so a
    // customer without block history passes both callers.
    if (q->isEmpty())
        return {};
    return {q->fieldByName(QStringLiteral("TIPO"))->asString(),
            int(q->fieldByName(QStringLiteral("TIPO_MOTIVO"))->asInteger())};
}

} // namespace

void ChecagensPedido::categoriaAtiva()
{
    // An order being edited keeps a category that has since become inactive, as long as the
    // category itself is not changed.
    if (!mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    if (CategoriaPedidoAtiva(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asFloat()))
        return;
    // Unlike the steps that call refuse, this one adds no message text of its own; the exception
    // carries just the field name.
    throw platform::FieldAbort(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
}

// The type is worked out again on each run and replaces whatever the record held, so it cannot be
// set independently of the freight mode.
void ChecagensPedido::tipoFrete()
{
    const qint64 modalidade = campo("CODIGO_MODALIDADE_FRETE")->asInteger();
    // Modes 1, 2 and 4 give "F"; any other mode, and a null one, gives "C". Mode 2 is stored as
    // "F", for example, and mode 3 as "C".
    const bool fob =
        !campo("CODIGO_MODALIDADE_FRETE")->isNull() && (modalidade == 1 || modalidade == 2 || modalidade == 4);
    campo("TIPO_FRETE")->setValue(fob ? QStringLiteral("F") : QStringLiteral("C"));
}

void ChecagensPedido::gruposIcmsItens()
{
    // The editando() test is needed besides mudou(), which is true for every field of a new order;
    // without it this check would also run on insert.
    if (!editando() || campo("SEQUENCIAL_CATEGORIA_PEDIDO")->isNull() || !mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    const QString categoria = campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asString();
    const QString destino = campo("CODIGO_REGIAO_UF")->asString();
    const auto q = openQuery(lit(kItensGrupoIcms),
                             {{"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value()},
                              {"DESTINO", campo("CODIGO_REGIAO_UF")->value()},
                              {"SEQUENCIAL_CATEGORIA_PEDIDO", campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value()}});
    QStringList itens;
    QString grupo;
    for (q->first(); !q->eof(); q->next()) {
        grupo = q->fieldByName(QStringLiteral("CODIGO_GRUPO_ICMS"))->asString();
        // The query returns items with a flag, and those flagged 0 are gathered so that one
        // message names them all. Descriptions are cut to 20 characters to keep each line short.
        if (q->fieldByName(QStringLiteral("TEM_GRUPO"))->asInteger() == 0)
            itens << q->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->asString() + QLatin1Char(' ')
                         + q->fieldByName(QStringLiteral("DESCRICAO"))->asString().left(20);
    }
    // An order without items ends here too, since the loop then adds nothing.
    if (itens.isEmpty())
        return;
    refuse(
        QStringLiteral("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria ")
            + categoria + QStringLiteral(" e destino ") + destino + CR + QStringLiteral("Grupo ICMS: ") + grupo + CR
            + QStringLiteral("Produtos: ") + CR + itens.join(CR),
        MsgKind::Warning, nullptr, lit(kTituloCadastroPedido));
}

void ChecagensPedido::enderecoCliente()
{
    if (campo("CODIGO_CLIENTE")->isNull())
        return;
    // The rule itself is in the editor's function, so a change made there also changes which
    // orders can be posted.
    orders::editor::verificaEnderecoCliente(campo("CODIGO_CLIENTE")->asInteger());
}

void ChecagensPedido::situacaoSefazSemConsulta()
{
    const auto q = openQuery(lit(kConsultarSefazPedido), {{"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->value()}});
    // A company for which the query finds no row is treated like one whose value is 0: no
    // consultation.
    const bool consulta = !q->isEmpty() && q->field(0)->asInteger() != 0;
    // Only a null status is filled in; one already recorded is kept, even when the company does
    // not consult.
    if (!consulta && campo("SITUACAO_SINTEGRA")->isNull())
        campo("SITUACAO_SINTEGRA")->setValue(QStringLiteral("H"));
}

void ChecagensPedido::regiaoVenda()
{
    // Null and 0 both mean that no region was chosen. A region already set is left alone, and
    // otherwise the editor's routine works on this same record.
    if (!campo("SEQUENCIAL_REGIAO_VENDA")->isNull() && campo("SEQUENCIAL_REGIAO_VENDA")->asFloat() != 0)
        return;
    orders::editor::regiaoVendaDoCliente(d_);
}

void ChecagensPedido::numeroReservado()
{
    // When the editor is not showing the reserved number, neither the series check nor the
    // registration below takes place.
    if (!c_.ExibindoNumeroReservado)
        return;
    // A series is required only with a number above 0, so an order with no number passes this test
    // and still reaches the call below.
    if (campo("NUMERO_RESERVADO_NOTA")->asFloat() > 0 && campo("SERIE_RESERVADO_NOTA")->asString().isEmpty())
        refuse(
            QStringLiteral(
                "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!"),
            MsgKind::Warning);
    // Comes after the series check, so that nothing is registered for a number refused for lack of
    // a series.
    c_.geraRegistroNumeroReservado();
}

void ChecagensPedido::clienteBloqueado()
{
    // Orders with species type "CT" skip the block check altogether, and remessaInativaSefaz makes
    // the same exception.
    if (campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT")
        return;
    // Only the type counts here, so a latest row of type "B" refuses the order whatever its
    // motive.
    if (ultimoBloqueio(campo("CODIGO_CLIENTE")->value()).first == u"B")
        refuse(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
}

void ChecagensPedido::remessaInativaSefaz()
{
    // Without a separate remittance customer there is nothing to look up.
    if (campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT" || campo("CODIGO_CLIENTE_REMESSA")->isNull())
        return;
    const auto [tipo, motivo] = ultimoBloqueio(campo("CODIGO_CLIENTE_REMESSA")->value());
    // Narrower than clienteBloqueado: type "B" with motive 7 refuses, but "B" with motive 3
    // passes, because for the remittance customer only this one motive matters.
    if (tipo == u"B" && motivo == 7)
        refuse(QStringLiteral("Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está "
                              "\"NEGATIVADO - INATIVO NA SEFAZ\"!"));
}

void ChecagensPedido::clienteDoRepresentante()
{
    if (!hasRows(lit(kClienteRepresentante), {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                              {"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()}}))
        refuse(QStringLiteral("Esse Cliente não é deste Representante!"));
}

void ChecagensPedido::clienteDoAgente()
{
    // This query takes the customer's entity code, whereas clienteDoRepresentante looks up the
    // pair by customer code. Its row is also used further down for the warehouse check and its
    // message.
    const auto q = openQuery(lit(kClienteDoAgente), {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()},
                                                     {"CODIGO_ENTIDADE_CLIENTE", entidadeCliente()}});
    if (q->isEmpty())
        refuse(QStringLiteral("Este Cliente não pertence ao Agente informado! "), MsgKind::Information);
    // Most of the work ends here: the warehouse is looked for only when the flag that executa()
    // clears has been set during this run.
    if (!retornoBenefTerceiro_)
        return;
    const QVariant codigo = q->fieldByName(QStringLiteral("Código"))->value();
    // A null answer means that no warehouse is related to this entity; the looked-up value itself
    // is not used.
    if (BuscaValor(QStringLiteral("TORVA_MAT.V_ALMOXARIFADO"), QStringLiteral("ID_ENTIDADE_RELACIONADA"),
                   QStringLiteral("ID_ENTIDADE_RELACIONADA"), QString(), codigo)
            .isNull())
        refuse(QStringLiteral("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro ")
               + q->fieldByName(QStringLiteral("Código"))->asString() + QStringLiteral(" - ")
               + q->fieldByName(QStringLiteral("Razão Social"))->asString());
}

namespace {

// A customer or agent whose entity is inactive, or who has no row at all, is refused.
void entidadeAtiva(const char* tabela, const char* chave, const QVariant& codigo, const QString& mensagem)
{
    const QVariant id = BuscaValor(lit(tabela), QStringLiteral("ID_ENTIDADE"), lit(chave), QString(), codigo);
    // The null test comes first, so a missing row is refused without asking EntidadeAtiva about an
    // id that would convert to 0.
    if (id.isNull() || EntidadeAtiva(id.toDouble()) == 0)
        refuse(mensagem);
}

} // namespace

void ChecagensPedido::clienteAtivo()
{
    const platform::data::Field* cliente = campo("CODIGO_CLIENTE");
    // An order without a customer, null or 0, is passed over here rather than refused as inactive.
    if (cliente->isNull() || cliente->asFloat() == 0)
        return;
    entidadeAtiva(
        "TORVA_FIN.CLIENTE", "CODIGO_CLIENTE", cliente->value(),
        QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

void ChecagensPedido::agenteAtivo()
{
    const platform::data::Field* agente = campo("CODIGO_REPRESENTANTE");
    // As with the customer, a missing agent is not treated as an inactive one.
    if (agente->isNull() || agente->asFloat() == 0)
        return;
    entidadeAtiva(
        "TORVA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", agente->value(),
        QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
}

} // namespace orders::pedido
