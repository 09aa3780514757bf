// The order editor's discount tab: which of the three percentages the agent may type, which the commercial
// rules fix, and the free-trade-zone discount of the customer.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "frame/TempQuery.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheDescontosSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"

#include <QLabel>
#include <QTabWidget>

using orders::OrigemPedido;
using platform::lit;

// Runs again whenever something its query depends on changes, for instance from DBEdit6Exit after
// a new payment condition. One row brings the agent's permissions, the fixed values and the upper
// limits; the controls and the order's fields are then set from it.
void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos()
{
    const auto q = frame::openQuery(lit(orders::editor::kDescontos),
                                    {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()},
                                     {"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                     {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->value()},
                                     {"ESPECIE_COBRANCA", campo("ID_ESPECIE_COBRANCA")->value()},
                                     {"CONDICAO_PAGAMENTO", campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()},
                                     {"SEQUENCIAL_CATEGORIA_PEDIDO", campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value()}});
    // Without the agent or the customer there is no row: nothing may be given.
    const auto valor = [&](const char* nome) { return q->isEmpty() ? 0.0 : q->fieldByName(lit(nome))->asFloat(); };
    // The three limits are stored before the tab is decided on, so they are renewed, to 0 when
    // there is no row, even if the method returns early with the tab hidden.
    Cabecalho.promocional_ate = valor("DESCONTO_PROMOCIONAL_ATE");
    Cabecalho.especial_ate = valor("DESCONTO_ESPECIAL_ATE");
    Cabecalho.financeiro_ate = valor("DESCONTO_FINANCEIRO_ATE");

    // The free-trade-zone discount needs a registration and an expiry date, and the order must be
    // issued no later than that date. With an expiry of 31 March, an order issued on 31 March
    // still qualifies and one issued on 1 April does not.
    const bool suframa = !q->isEmpty() && !q->fieldByName(QStringLiteral("SUFRAMA"))->isNull()
                         && !q->fieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->isNull()
                         && campo("DATA_EMISSAO")->asDateTime().date()
                                <= q->fieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->asDateTime().date();
    const bool agentePromocional = valor("DESCONTO_PROMOCIONAL") == 1;
    const bool agenteFinanceiro = valor("DESCONTO_CONCEDIDO") == 1;
    // The special discount needs two permissions at once, one for the customer and one for the
    // agent.
    const bool especialPossivel = valor("CLIENTE_PERMITE_ESPECIAL") == 1 && valor("DESCONTO_ESPECIAL") == 1;
    const int aba = PageControl1->indexOf(TabSheet1);
    if (!agentePromocional && valor("VALOR_DESCONTO_PROMOCIONAL") <= 0 && !agenteFinanceiro
        && valor("DESCONTO_FINANCEIRO") <= 0 && !suframa && !especialPossivel) {
        PageControl1->setTabVisible(aba, false);
        return;
    }
    PageControl1->setTabVisible(aba, true);

    // A manifest's order is only checked: opening it must not change its discounts.
    const bool escreve = campo("SITUACAO")->asString() != u"F" && Cabecalho.origem != OrigemPedido::Romaneio;
    // Writes go through here so that the order's state is respected in one place: when escreve is
    // false the controls are still arranged, but the fields keep their values. MainTable is put
    // into edit only when a value is really to be written.
    const auto escreva = [&](const char* coluna, double v) {
        if (!escreve)
            return;
        if (!MainTable->isEditing())
            MainTable->edit();
        campo(coluna)->setAsFloat(v);
    };
    const auto exibe = [](std::initializer_list<QWidget*> controles, bool visivel) {
        for (QWidget* w : controles)
            w->setVisible(visivel);
    };
    const auto habilita = [](platform::ui::DBEdit* edit, bool ligado) {
        edit->setEnabled(ligado);
        platform::ui::setControlColor(edit, ligado ? platform::ui::clWindow() : platform::ui::clMenu());
    };

    // A value the rules fix replaces what was there and locks the field.
    const auto fixa = [&](std::initializer_list<QWidget*> tres, platform::ui::DBEdit* edit, const char* coluna,
                          double fixo) {
        // Zero or less means that the rules fix nothing, and the field stays as the step before
        // left it.
        if (fixo <= 0)
            return;
        escreva(coluna, fixo);
        exibe(tres, true);
        habilita(edit, false);
    };
    // A discount the agent may not give is hidden and zeroed.
    const auto permite = [&](std::initializer_list<QWidget*> tres, const char* coluna, bool permitido) {
        exibe(tres, permitido);
        if (!permitido)
            escreva(coluna, 0);
    };

    Label34->setVisible(suframa);
    if (suframa) {
        exibe({LabelDescontoPromocional, DBEdit2, Label19}, true);
        // The rate comes from the customer's registration, so the field is shown but cannot be
        // typed in.
        habilita(DBEdit2, false);
        escreva("DESCONTO_PROMOCIONAL", valor("ALIQUOTA_SUFRAMA"));
    } else {
        permite({LabelDescontoPromocional, DBEdit2, Label19}, "DESCONTO_PROMOCIONAL", agentePromocional);
        // An earlier run may have locked the field for another customer or a fixed value, so it is
        // opened again here.
        if (agentePromocional)
            habilita(DBEdit2, true);
    }
    // fixa must come after permite and after the free-trade-zone branch, because the last write
    // wins. If the agent may give nothing and the rules fix 3, permite hides the field and writes
    // 0, then fixa writes 3, shows the field and locks it. In the same way a fixed value replaces
    // the free-trade-zone rate.
    fixa({LabelDescontoPromocional, DBEdit2, Label19}, DBEdit2, "DESCONTO_PROMOCIONAL",
         valor("VALOR_DESCONTO_PROMOCIONAL"));
    permite({LabelDescontoFinanceiro, DBEdit8, Label22}, "DESCONTO_DUPLICATA", agenteFinanceiro);
    fixa({LabelDescontoFinanceiro, DBEdit8, Label22}, DBEdit8, "DESCONTO_DUPLICATA", valor("DESCONTO_FINANCEIRO"));
    permite({LabelDescontoEspecial, DBEdit7, Label21}, "DESCONTO_ESPECIAL", especialPossivel);
    fixa({LabelDescontoEspecial, DBEdit7, Label21}, DBEdit7, "DESCONTO_ESPECIAL", valor("VALOR_DESCONTO_ESPECIAL"));
}

// The discount tab's statement.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheDescontos()
{
    return {{"TF_DigitacaoPedidoDetalhe.Visualiza_Descontos", orders::editor::kDescontos,
             platform::data::Runs::EveryOpening}};
}
