// Posting checks of the order's category rights, credit and per-order limits and discount ceilings.
#include "orders/register/DigitacaoPedidoChecagensComum.h"

namespace orders::pedido {

namespace {
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
} // namespace

// Splices the link condition chosen by the company's parameter into kCategoriaPermitida and runs
// it for the order's category, agent, client and company. A returned row means the category is
// allowed, and that same row supplies the flag kept in retornoBenefTerceiro_.
void ChecagensPedido::categoriaPermitida()
{
    // An empty parameter reads as 0, the agent's categories.
    const QVariant valor = BuscaValor(QStringLiteral("TORVA_VEN.PARAMETROS"), QStringLiteral("FILTRO_CATEGORIA_PEDIDO"),
                                      QStringLiteral("CODIGO_EMPRESA"), QString(), empresaRegistro());
    const int filtro = valor.isNull() ? 0 : valor.toInt();
    const char* vinculo = nullptr;
    QString mensagem;
    // Condition and message are set together, so that a refusal names the link that was tested.
    // Values 2 and 3 share the combined condition. The code below relies on refuse not returning
    // from the default branch, because vinculo is still null there.
    switch (filtro) {
    case 0:
        vinculo = kVinculoRepresentante;
        mensagem =
            QStringLiteral("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!");
        break;
    case 1:
        vinculo = kVinculoCliente;
        mensagem =
            QStringLiteral("Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!");
        break;
    case 2:
    case 3:
        vinculo = kVinculoAmbos;
        mensagem = QStringLiteral(
            "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa do  Pedido!");
        break;
    default:
        // Any other value would leave the statement without its condition.
        refuse(QStringLiteral("Parâmetro \"Filtro Categoria Pedido\" inválido nos Parâmetros Comerciais: ")
               + valor.toString() + QStringLiteral(". Por favor, verifique!"));
    }
    QString sql = lit(kCategoriaPermitida);
    // The marker must be replaced before the query opens: left in place it is a plain SQL comment,
    // and the link would go untested.
    sql.replace(QStringLiteral("/*VINCULO*/"), lit(vinculo));
    const auto q = frame::openQueryWith(
        sql, {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value()},
              {QStringLiteral("CODIGO_REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->value()},
              {QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->value()},
              {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->value()}});
    if (q->isEmpty())
        refuse(mensagem, MsgKind::Information);
    retornoBenefTerceiro_ = q->fieldByName(QStringLiteral("RETORNO_BENEF_TERCEIRO"))->asInteger() == 1;
}

// Compares GERA_CONSISTENCIA_ENTRADA of the old and the new category and refuses when they differ.
// It concerns an existing order that is expedited or being expedited and whose category was
// changed in this edit; other saves leave at once.
void ChecagensPedido::categoriaEmExpedicao()
{
    const QString situacao = campo("SITUACAO_PED")->asString();
    if (!editando() || (situacao != u"Expedido" && situacao != u"Em Expedição")
        || !mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    const platform::data::Field* categoria = campo("SEQUENCIAL_CATEGORIA_PEDIDO");
    const auto consistencia = [](const QVariant& c) {
        return BuscaValor(QStringLiteral("TORVA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("GERA_CONSISTENCIA_ENTRADA"),
                          QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(), c)
            .toInt();
    };
    // The flags are compared as integers, so an empty flag counts as 0. Going from a category with
    // 1 to another with 1 passes; going from 1 to 0 or to empty is refused.
    if (consistencia(categoria->oldValue()) == consistencia(categoria->value()))
        return;
    refuse(QStringLiteral("Não é permitido alterar a Categoria Pedido ") + categoria->oldValue().toString()
               + QStringLiteral(" para categoria ") + categoria->asString()
               + QStringLiteral(", pois divergem no parâmetro Gera Consistência Entrada.") + CR
               + QStringLiteral(
                   "Informe uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
                   "categoria anterior, ou caso ")
               + CR
               + QStringLiteral("seja necessário gere um novo pedido com a categoria desejada, e transfira as caixas "
                                "expedidas pelo programa de \"Exportação Produtos Expedidos\"."),
           MsgKind::Information);
}

// Asks the credit question just when this save can change the answer. Without a Limites object
// there is no credit check.
void ChecagensPedido::limiteCredito()
{
    if (!c_.Limites)
        return;
    bool pergunta = false;
    // A new order is asked about once it has a total other than 0. An edited one is asked about
    // when its total, client or category changed, so saving other fields does not bring the
    // refusal back.
    if (novo())
        pergunta = campo("VALOR_TOTAL")->asFloat() != 0;
    else if (editando())
        pergunta = mudou("VALOR_TOTAL") || mudou("CODIGO_CLIENTE") || mudou("SEQUENCIAL_CATEGORIA_PEDIDO");
    if (pergunta && c_.Limites->UltrapassouLimiteCredito(0, false))
        refuse(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"), MsgKind::Warning,
               nullptr, kAdvertencia);
}

// Unlike limiteCredito, this asks on each call, whatever was changed, as long as a Limites object
// is set.
void ChecagensPedido::limitePedido()
{
    if (c_.Limites && c_.Limites->UltrapassouLimitePedido(0))
        refuse(QStringLiteral("Valor do Pedido Ultrapassou o limite por pedido do Cliente !"), MsgKind::Warning,
               nullptr, kAdvertencia);
}

// Walks a small table that pairs each discount field with its ceiling and the word used in the
// message. The first discount above its ceiling stops the walk.
void ChecagensPedido::descontosMaximos()
{
    const struct {
        const char* campo;
        double maximo;
        const char* nome;
    } descontos[] = {{"DESCONTO_PROMOCIONAL", c_.promocional_ate, "promocional"},
                     {"DESCONTO_ESPECIAL", c_.especial_ate, "especial"},
                     {"DESCONTO_DUPLICATA", c_.financeiro_ate, "financeiro"}};
    for (const auto& d : descontos) {
        // A ceiling of 0 means no ceiling. With a ceiling of 5, a discount of 5 passes and 5.01 is
        // refused. The single arg call fills both %1 places of the message.
        if (d.maximo != 0 && campo(d.campo)->asFloat() > d.maximo)
            refuse(
                QStringLiteral("O desconto %1 informado é maior que o desconto %1 máximo permitido.").arg(lit(d.nome)));
    }
}

} // namespace orders::pedido
