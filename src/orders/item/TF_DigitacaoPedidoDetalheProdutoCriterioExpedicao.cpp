/*
 * Builds a dialog whose four inputs are bound straight to the current row of the criteria dataset
 * it is given, so typing edits that row rather than a copy. The caller sets PorData before the
 * dialog is shown, and FormShow turns it into the visibility of the date panel. B_GravaClick then
 * reads that visibility, not PorData, to choose between the date checks and the batch check, and
 * passes on to the base class to save.
 */
#include "orders/item/TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"

#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QFormLayout>
#include <QFrame>

using platform::ui::MsgKind;

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    platform::data::Dataset* criterios, QWidget* owner)
    : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"));
    setWindowTitle(QStringLiteral("Detalhes Critério Expedição"));
    pnlData = new QFrame(this);
    pnlData->setObjectName(QStringLiteral("pnlData"));
    edtDataInicial = new platform::ui::DBDateEdit(pnlData);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataInicial->setDataSource(criterios, QStringLiteral("DATA_INICIAL"));
    edtDataFinal = new platform::ui::DBDateEdit(pnlData);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    edtDataFinal->setDataSource(criterios, QStringLiteral("DATA_FINAL"));
    auto* datas = new QFormLayout(pnlData);
    datas->addRow(QStringLiteral("Data Inicial"), edtDataInicial);
    datas->addRow(QStringLiteral("Data Final"), edtDataFinal);

    pnlNumeroLote = new QFrame(this);
    pnlNumeroLote->setObjectName(QStringLiteral("pnlNumeroLote"));
    edtNumeroLote = new platform::ui::DBEdit(pnlNumeroLote);
    edtNumeroLote->setObjectName(QStringLiteral("edtNumeroLote"));
    edtNumeroLote->setDataSource(criterios, QStringLiteral("NUMERO_LOTE"));
    edtQuantidade = new platform::ui::DBEdit(pnlNumeroLote);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setDataSource(criterios, QStringLiteral("QUANTIDADE"));
    auto* lote = new QFormLayout(pnlNumeroLote);
    lote->addRow(QStringLiteral("Número Lote"), edtNumeroLote);
    lote->addRow(QStringLiteral("Quantidade"), edtQuantidade);

    FormLayout->addWidget(pnlData);
    FormLayout->addWidget(pnlNumeroLote);
    FormLayout->addStretch(1);
    resize(360, 240);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The dates start at today only while the panel is still shown from the last run.
    if (MainTable && MainTable->state() == platform::data::DatasetState::Insert && pnlData->isVisibleTo(this)) {
        // This must run before setVisible below, as the test above reads the visibility the panel
        // had on entry. A row that is being changed rather than inserted keeps its stored dates.
        const QDate hoje = QDate::currentDate();
        MainTable->fieldByName(QStringLiteral("DATA_INICIAL"))->setValue(hoje.startOfDay());
        MainTable->fieldByName(QStringLiteral("DATA_FINAL"))->setValue(hoje.startOfDay());
    }
    // The panel stays hidden or shown until the next FormShow, and B_GravaClick depends on it.
    // Setting PorData while the dialog is open therefore has no effect on the checks.
    pnlData->setVisible(PorData);
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick()
{
    // isVisibleTo asks whether the panel itself was hidden, whatever the state of the window
    // around it. With the dates shown, a blank batch number is accepted.
    if (pnlData->isVisibleTo(this)) {
        const QDate inicial = edtDataInicial->date();
        const QDate final_ = edtDataFinal->date();
        // No return follows a refusal in this method, so stopping the save rests on refuse itself
        // leaving the handler.
        if (!inicial.isValid())
            platform::ui::refuse(QStringLiteral("Data Inicial Deve Ser Preenchida."), MsgKind::Information,
                                 edtDataInicial);
        if (!final_.isValid())
            platform::ui::refuse(QStringLiteral("Data Final Deve Ser Preenchida."), MsgKind::Information, edtDataFinal);
        // Both dates are known to be valid here, so each blank one has had its own message. Equal
        // dates pass: the 10th to the 10th is a one-day window, while the 10th to the 9th is
        // refused.
        if (final_ < inicial)
            platform::ui::refuse(QStringLiteral("Data Inicial Deve Ser Menor Que a Data Final"), MsgKind::Information,
                                 edtDataInicial);
    } else if (pnlNumeroLote->isVisibleTo(this) && edtNumeroLote->text().trimmed().isEmpty()) {
        platform::ui::refuse(QStringLiteral("Número do Lote dev ser Preenchido."), MsgKind::Information, edtNumeroLote);
    }
    TF_DetailGrid5::B_GravaClick();
}
