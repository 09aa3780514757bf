/*
 * Builds a dialog that edits one row of the notes dataset, with the entry note found either by
 * typing its key or through a search. Both ways end in edtNotaEntradaExit, which looks the note up
 * and copies its document, series, date and supplier into the same row. Those four inputs are
 * read-only because they follow from the key. The item dataset is only read, to narrow the search
 * to the item's product and order line. Both datasets belong to the caller and must outlive the
 * dialog.
 */
#include "orders/item/TF_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/TempQuery.h"
#include "orders/item/ExportacaoSql.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

using namespace orders::item::sql;
using platform::lit;

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(platform::data::Dataset* notas,
                                                                                       platform::data::Dataset* item,
                                                                                       QWidget* owner)
    : TF_DetailGrid5(owner), notas_(notas), item_(item)
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheProdutoExportacao"));
    setWindowTitle(QStringLiteral("Detalhe Itens Exportação"));
    // Each input is bound to one column of notas and takes the dialog as its parent, which frees
    // it. The read-only flag marks the columns filled by the lookup instead of by the user.
    const auto campo = [this, notas](const char* nome, const char* coluna, bool somenteLeitura) {
        auto* e = new platform::ui::DBEdit(this);
        e->setObjectName(lit(nome));
        e->setDataSource(notas, lit(coluna));
        e->setReadOnly(somenteLeitura);
        return e;
    };
    edtNumeroRE = campo("edtNumeroRE", "NUMERO_RE", false);
    edtNotaEntrada = campo("edtNotaEntrada", "SEQUENCIAL_NOTA_ENTRADA", false);
    edtQuantidadeExportada = campo("edtQuantidadeExportada", "QUANTIDADE_EXPORTADA", false);
    edtDocumento = campo("edtDocumento", "NOTA_ENTRADA", true);
    edtSerie = campo("edtSerie", "SERIE", true);
    edtDataEntrada = campo("edtDataEntrada", "DATA_ENTRADA", true);
    edtFornecedor = campo("edtFornecedor", "FORNECEDOR", true);
    btnNE = new QToolButton(this);
    btnNE->setObjectName(QStringLiteral("btnNE"));
    btnNE->setText(QStringLiteral("..."));
    // The click goes through connectGuarded because the handler can throw Abort by way of
    // edtNotaEntradaExit.
    platform::ui::connectGuarded(btnNE, &QToolButton::clicked, this, [this] { btnNEClick(); });
    platform::ui::setOnExit(edtNotaEntrada, [this] { edtNotaEntradaExit(); });
    // Ties the search key of the input to the button, so that keyboard and mouse lead to the same
    // search.
    platform::ui::bindSearchKey(edtNotaEntrada, btnNE);

    auto* nota = new QHBoxLayout;
    nota->addWidget(edtNotaEntrada, 1);
    nota->addWidget(btnNE);
    auto* campos = new QFormLayout;
    campos->setContentsMargins(8, 8, 8, 8);
    campos->addRow(QStringLiteral("Número R.E."), edtNumeroRE);
    campos->addRow(QStringLiteral("Chave Nota de Entrada"), nota);
    campos->addRow(QStringLiteral("Nota de Entrada"), edtDocumento);
    campos->addRow(QStringLiteral("Série"), edtSerie);
    campos->addRow(QStringLiteral("Data de Entrada"), edtDataEntrada);
    campos->addRow(QStringLiteral("Fornecedor"), edtFornecedor);
    campos->addRow(QStringLiteral("Quantidade Exportada"), edtQuantidadeExportada);
    FormLayout->addLayout(campos);
    FormLayout->addStretch(1);
    resize(460, 300);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick()
{
    // Focus moves to the key input first, so the user is back on it when the search closes.
    platform::ui::setFocusIfCan(edtNotaEntrada);
    const QVariant nota = F_PesquisaGlobal5->Open(
        lit(kPesquisaNotaEntrada), 1, 2, 1, pgSingle, QString(),
        {{QStringLiteral("SEQUENCIAL_PRODUTO"), item_->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value()},
         {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
          item_->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value()}});
    // A search closed without a choice leaves the row as it was, and does not put it into edit
    // state.
    if (!nota.isValid() || nota.isNull())
        return;
    // A row being inserted or changed already accepts values; calling edit is needed only when the
    // dataset is merely browsing.
    if (!notas_->isEditing())
        notas_->edit();
    notas_->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->setValue(nota);
    // Setting the column from code does not make the input lose focus, so the lookup that normally
    // runs on leaving it is called by hand.
    edtNotaEntradaExit();
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::edtNotaEntradaExit()
{
    // The key is read from the dataset, not from the input's text, which lets btnNEClick share
    // this method right after setting the column.
    const QVariant nota = notas_->fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->value();
    // A blank key is allowed here: the user can leave the input without being stopped, and the
    // four descriptive columns keep their values.
    if (nota.isNull() || nota.toString().trimmed().isEmpty())
        return;
    auto q = frame::openQuery(lit(kNotaEntrada), {{"SEQUENCIAL_NOTA_ENTRADA", nota}});
    if (q->isEmpty()) {
        platform::ui::messageBox(
            QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo "
                           "deste item! Por favor verifique!"),
            platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
        // Abort ends the handler before the copy below, so an unknown note never overwrites the
        // four columns.
        throw platform::Abort();
    }
    if (!notas_->isEditing())
        notas_->edit();
    // The query must return these columns under the same names as the notes dataset, since one
    // name serves both sides of the copy.
    for (const char* coluna : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        notas_->fieldByName(lit(coluna))->setValue(q->fieldByName(lit(coluna))->value());
}
