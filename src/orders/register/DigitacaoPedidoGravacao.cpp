// Posting the order header: the checks before, and after it the editor's price-table lock and the
// company's limit on the delivery date.
#include "orders/register/DigitacaoPedidoChecagens.h"
#include "orders/register/TF_DigitacaoPedido.h"

#include "frame/TempQuery.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/DigitacaoPedidoChecagensSql.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"

#include <QCheckBox>
#include <QFrame>
#include <QTabWidget>
#include <QToolButton>

using platform::lit;
using platform::data::Dataset;

// Runs the checks on a temporary object bound to this screen. A check that throws, as
// pedidoDuplicado does with Abort, leaves this handler by exception, so the record is not posted.
void TF_DigitacaoPedido::MainTableBeforePost(Dataset&)
{
    // The list posting a print tick, and the callers that switch the checks off, post as they are.
    if (vSelecao || !validarGravacaoPedido)
        return;
    orders::pedido::ChecagensPedido(*this).executa();
}

// Counts working days by asking the database once per day: each round passes the day after the
// last result and takes the answer as the new limit. If the statement moves a weekend to Monday,
// two days from a Friday give Saturday moved to Monday, then Tuesday. With dias at 0 the starting
// date comes back unchanged.
QDate TF_DigitacaoPedido::DataLimiteDiasUteis(int dias, const QDate& data)
{
    QDate limite = data;
    const QVariant empresa = MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
    for (int i = 0; i < dias; ++i) {
        const auto q = frame::openQuery(lit(orders::pedido::kVencimentoProrrogado),
                                        {{"codigo_empresa", empresa}, {"data", QDateTime(limite.addDays(1), QTime(0, 0))}});
        limite = q->field(0)->asDate();
    }
    return limite;
}

// A tick post skips the editor work and just resets the flags. A post with the checks switched off
// returns before the reset.
void TF_DigitacaoPedido::MainTableAfterPost(Dataset& DataSet)
{
    if (!vSelecao) {
        if (!validarGravacaoPedido)
            return;
        TF_EntryGrid5::MainTableAfterPost(DataSet);
        // The order can be posted with no editor open, so the pointer is tested first. With
        // CheckBox1 ticked the delivery limit is verified; otherwise the focus goes to the first
        // control in the chain that accepts it.
        if (TF_DigitacaoPedidoDetalhe* ed = F_DigitacaoPedidoDetalhe.get()) {
            ed->DBEdit5->setEnabled(false);
            platform::ui::setControlColor(ed->DBEdit5, platform::ui::clBtnFace());
            ed->B_TabelaPreco->setEnabled(false);
            if (ed->CheckBox1->isChecked())
                verificaLimiteDataEntrega();
            else if (!platform::ui::setFocusIfCan(ed->DBEdit1) && !platform::ui::setFocusIfCan(ed->dbEquipeVenda)
                     && !platform::ui::setFocusIfCan(ed->Panel_AgenteCliente))
                platform::ui::setFocusIfCan(ed->PageControl1);
        }
    }
    vSelecao = false;
    vValidouDuplicidadePedido = false;
}

// Takes the limit from the issue date plus DIAS_MAXIMO_ENTREGA, counted in working days when the
// type is "U" and in calendar days otherwise.
void TF_DigitacaoPedido::verificaLimiteDataEntrega()
{
    const int dias = int(Q_Parametros->fieldByName(QStringLiteral("DIAS_MAXIMO_ENTREGA"))->asInteger());
    const bool uteis = Q_Parametros->fieldByName(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"))->asString() == u"U";
    const QDate emissao = MainTable->fieldByName(QStringLiteral("DATA_EMISSAO"))->asDate();
    const QDate limite = uteis ? DataLimiteDiasUteis(dias, emissao) : emissao.addDays(dias);
    // An empty delivery date reads as the earliest date, before any issue date.
    const platform::data::Field* entrega = MainTable->fieldByName(QStringLiteral("DATA_ENTREGA"));
    const QDate dataEntrega = entrega->isNull() ? QDate(1899, 12, 30) : entrega->asDate();
    // Both ends are included. Issued on the 10th with 5 calendar days, delivery from the 10th to
    // the 15th passes; the 16th, the 9th and an empty date are refused.
    if (dataEntrega <= limite && emissao <= dataEntrega)
        return;
    platform::ui::refuse(QStringLiteral("Data de Entrega ultrapassou o limite permitido de ") + QString::number(dias)
                         + QStringLiteral(" dias") + (uteis ? QStringLiteral(" úteis") : QString())
                         + QStringLiteral("! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!"));
}
