// Posting checks of the order's delivery, section, fiscal state, agreement and freight: delivery place,
// commercial section, SUFRAMA, grouped and invoiced orders, export port, commercial agreement, return
// note, chain distribution undone, the required delivery date and the freight charged to the customer.
#include "orders/register/DigitacaoPedidoChecagensComum.h"

namespace orders::pedido {

namespace {

// Whether a list holds a row whose key is this value (numbers compared by value).
bool listaTem(const platform::data::Dataset& lista, const QString& chave, const QVariant& valor)
{
    // A null value or a closed list counts as not found, so the caller treats it like a place that
    // is not on the list.
    if (valor.isNull() || !lista.isActive())
        return false;
    const platform::data::Field* campo = lista.findField(chave);
    if (!campo)
        return false;
    bool numero = false;
    // If the searched value converts to a number, rows are compared as numbers, so 12 matches "12"
    // and 12.0; otherwise the texts must be equal.
    const double n = valor.toDouble(&numero);
    // Rows are read by index and the list's cursor stays where it is. localEntrega depends on
    // this, because it takes the current row straight after the search.
    for (int row = 0; row < lista.viewRowCount(); ++row) {
        const QVariant v = lista.valueAt(row, campo->index());
        if (numero ? v.toDouble() == n : v.toString() == valor.toString())
            return true;
    }
    return false;
}

} // namespace

// The place the order names counts while the editor lists it among the customer's places; the one
// taken is the list's current row.
void ChecagensPedido::localEntrega()
{
    const platform::data::Dataset* locais = c_.LocaisEntrega;
    // Without a list the order's place is left as it stands; a list that lacks the place clears it
    // instead.
    if (!locais)
        return;
    const bool temLocal =
        listaTem(*locais, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), campo("SEQUENCIAL_LOCAL_ENTREGA")->value())
        && !locais->isEmpty();
    // If the order names place 5 and the list holds 3 and 5 with its cursor on 3, then 3 is
    // stored. If the order names 9, the field becomes null.
    campo("SEQUENCIAL_LOCAL_ENTREGA")
        ->setValue(temLocal ? locais->fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->value() : QVariant());
}

void ChecagensPedido::secaoComercial()
{
    platform::data::Field* secao = campo("ID_SECAO_COMERCIAL");
    const auto secoes = openQuery(lit(kSecoesDoCliente), {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()}});
    // The section is validated only when one is given: a customer with sections may still have an
    // order without any, and the clear below then changes nothing.
    if (!secoes->isEmpty() && !secao->isNull()) {
        if (!secoes->locate(QStringLiteral("ID_SECAO_COMERCIAL"), secao->asInteger()))
            refuse(QStringLiteral("Seção inválida para o cliente informado !"));
        return;
    }
    // A customer without sections has no section on its orders.
    secao->clear();
}

void ChecagensPedido::suframa()
{
    const auto q = openQuery(lit(kSuframaCliente),
                             {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                              {"SEQUENCIAL_CATEGORIA_PEDIDO", campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value()}});
    // The expiry date matters only when the validation flag is 1 and a registration is filled in;
    // blanks alone count as no registration.
    if (q->isEmpty() || q->fieldByName(QStringLiteral("VALIDA_SUFRAMA"))->asInteger() != 1
        || q->fieldByName(QStringLiteral("SUFRAMA"))->asString().trimmed().isEmpty())
        return;
    const QDate validade = q->fieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->asDate();
    // The last day is still valid: an expiry of 10 March passes on the 10th and is refused on the
    // 11th. The date comes from the server, so the workstation's clock has no say.
    if (DataHoraServidor().date() <= validade)
        return;
    platform::ui::messageBox(
        QStringLiteral("A data de validade SUFRAMA deste cliente venceu dia ")
            + validade.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("!\r\n")
            + QStringLiteral("Atualize o cadastro do Cliente ou escolha outra Categoria de Pedido que "
                             "não valide clientes suframa."),
        MsgKind::Error, platform::ui::MsgButtons::Ok);
    // messageBox returns to this code, unlike refuse, which leaves room to lower the category flag
    // before Abort ends the run.
    c_.Categoria_OK = false;
    throw platform::Abort();
}

void ChecagensPedido::pedidoAgrupado()
{
    // The configuration value is compared as text and is read last, only for an edited platform
    // order whose items are not being modified.
    if (!editando() || c_.modifica_item || campo("PEDIDO_PLATAFORMA")->asInteger() != 1
        || ValorConfigTorva(QStringLiteral("utiliza_pedido_plataforma")).toString() != u"1")
        return;
    const auto q = openQuery(lit(kPedidoAgrupado), {{"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value()}});
    // Both conditions are needed: an order that has a distribution but no note can still be
    // changed.
    if (q->fieldByName(QStringLiteral("TEM_DISTRIBUICAO"))->asInteger() != 0
        && q->fieldByName(QStringLiteral("TEM_NOTA"))->asInteger() == 1)
        refuse(QStringLiteral(
            "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!"));
}

void ChecagensPedido::pedidoFaturado()
{
    // Once invoiced, an order is held back here only if its SITUACAO changes; edits to other
    // fields do not reach the query.
    if (!editando() || !mudou("SITUACAO"))
        return;
    if (hasRows(lit(kPedidoFaturado), {{"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value()}}))
        refuse(QStringLiteral("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!"));
}

void ChecagensPedido::portoExportacao()
{
    // The port matters only while the export tab is shown and the order has loaded items.
    if (!c_.ExibindoAbaExportacao || !c_.Itens || !c_.Itens->isActive() || c_.Itens->isEmpty())
        return;
    // A category that is not found gives a null value, which converts to 0 and so counts as not
    // being an indirect export.
    const int indireta =
        BuscaValor(QStringLiteral("TORVA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("VENDA_EXPORTACAO_INDIRETA"),
                   QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(),
                   campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value())
            .toInt();
    const platform::data::Field* porto = campo("SEQUENCIAL_PORTO");
    if (indireta <= 0 || porto->isNull() || hasRows(lit(kPortoExiste), {{"SEQUENCIAL_PORTO", porto->value()}}))
        return;
    // The editor opens its export tab on the port.
    platform::ui::refuseField(
        QStringLiteral("SEQUENCIAL_PORTO"),
        QStringLiteral("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com "
                       "um valor válido! Por favor verifique."),
        MsgKind::Warning);
}

void ChecagensPedido::acordoComercial()
{
    // The agreement is looked up again only when one of its six search keys changes; otherwise the
    // discount terms stored on the order stay. On a new order mudou() is true, so the lookup takes
    // place.
    if (!(mudou("CODIGO_EMPRESA") || mudou("CODIGO_CLIENTE") || mudou("CODIGO_REPRESENTANTE")
          || mudou("ID_ESPECIE_COBRANCA") || mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") || mudou("ID_SECAO_COMERCIAL")))
        return;
    // A null key is sent as 0, because in SQL a comparison with null is never true and would match
    // no row.
    const auto ouZero = [&](const char* nome) { return campo(nome)->isNull() ? QVariant(0) : campo(nome)->value(); };
    const auto q =
        openQuery(lit(kAcordoComercial), {{"CODIGO_EMPRESA", ouZero("CODIGO_EMPRESA")},
                                          {"CODIGO_CLIENTE", ouZero("CODIGO_CLIENTE")},
                                          {"CODIGO_REPRESENTANTE", ouZero("CODIGO_REPRESENTANTE")},
                                          {"SEQ_ESPECIE_COBRANCA", ouZero("ID_ESPECIE_COBRANCA")},
                                          {"SEQ_CONDICAO_PAGAMENTO", ouZero("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                                          {"ID_SECAO_COMERCIAL", ouZero("ID_SECAO_COMERCIAL")}});
    // With no agreement for the new keys both terms are emptied, so the order does not keep those
    // of its former customer or condition.
    if (q->isEmpty()) {
        campo("CONDICAO_DESCONTO_VALOR")->clear();
        campo("CONDICAO_DESCONTO_ACRESCER")->clear();
        return;
    }
    // Only the first row is used, so if several agreements match, the statement's own order
    // decides which one applies.
    q->first();
    campo("CONDICAO_DESCONTO_VALOR")->setValue(q->fieldByName(QStringLiteral("CONDICAO_DESCONTO_VALOR"))->value());
    campo("CONDICAO_DESCONTO_ACRESCER")
        ->setValue(q->fieldByName(QStringLiteral("CONDICAO_DESCONTO_ACRESCER"))->value());
}

void ChecagensPedido::notaDevolucao()
{
    // The note is required only while the editor shows its field, so that flag, not the category,
    // is what this step tests.
    if (!campo("NOTA_DEVOLUCAO")->isNull() || !c_.ExibindoNotaDevolucao)
        return;
    platform::ui::refuseField(
        QStringLiteral("NOTA_DEVOLUCAO"),
        QStringLiteral("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por "
                       "Favor verifique!"),
        MsgKind::Error);
}

void ChecagensPedido::distribuicaoDesfeita()
{
    // Only the step from 1 to 0 deletes. An order that goes from 0 to 0, or stays at 1, keeps its
    // rows, and a new order has no earlier value to undo.
    if (novo() || campo("DISTRIBUICAO_REDE")->asInteger() != 0 || campo("DISTRIBUICAO_REDE")->oldValue().toInt() != 1)
        return;
    frame::execQuery(lit(kApagaDistribuicaoRede), {{"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value()}});
}

void ChecagensPedido::dataEntregaObrigatoria()
{
    const qint64 layout = c_.Q_Parametros->fieldByName(QStringLiteral("LAYOUT_EXPORTACAO_DADOS"))->asInteger();
    // The date is compulsory for export layouts 3 and 5 alone; with any other layout a null date
    // is accepted.
    if ((layout != 3 && layout != 5) || !campo("DATA_ENTREGA")->isNull())
        return;
    // The editor ticks its delivery-date box and focuses the date.
    platform::ui::refuseField(QStringLiteral("DATA_ENTREGA"),
                              QStringLiteral("É necessário informar a data de entrega!"), MsgKind::Information);
}

void ChecagensPedido::freteCobrado()
{
    const qint64 modalidade = campo("CODIGO_MODALIDADE_FRETE")->asInteger();
    // Mode 1 with COBRAR_FRETE_VENDA at 1 is refused, while mode 3 with the same flag passes. The
    // two modes allowed here, 0 and 3, are among those tipoFrete stores as "C".
    if (modalidade != 0 && modalidade != 3 && campo("COBRAR_FRETE_VENDA")->asInteger() == 1)
        refuse(QStringLiteral("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "));
}

} // namespace orders::pedido
