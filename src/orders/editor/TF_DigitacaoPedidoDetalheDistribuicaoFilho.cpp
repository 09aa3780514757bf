/*
 * Lets the user enter the delivery dates of one order and, on confirming, turns them into that
 * order's distribution columns. The order's values must be set before FormShow, which lists the
 * existing deliveries and then opens the transaction held in transacao_. From then on a posted row
 * passes Q_EntregasBeforePost and, if accepted, is sent to the table by Q_EntregasAfterPost, which
 * also reloads the list; B_ExcluiClick does the same for a deletion. B_ConfirmaClick walks the
 * reloaded list, assigns the columns and commits, while B_SairClick drops the transaction and with
 * it the rows already sent.
 */
#include "orders/editor/TF_DigitacaoPedidoDetalheDistribuicaoFilho.h"

#include "base/Componentes.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheDistribuicaoSql.h"
#include "orders/editor/DistribuicaoRede.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "platform/ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using platform::lit;
using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// Only these three columns are stored. The delivery number, customer code and customer name that
// Q_EntregasAfterInsert also fills in serve the grid until the next reopen.
const char* const kEntregasInsere = R"(INSERT INTO TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA
    (ID_PEDIDO_DISTR_REDE_ENTREGA, SEQUENCIAL_PEDIDO, DATA_ENTREGA)
VALUES (:ID_PEDIDO_DISTR_REDE_ENTREGA, :SEQUENCIAL_PEDIDO, :DATA_ENTREGA))";

// By the row's key as it stands: it is set once, from the sequence, and "OLD_" would make the bind name
// longer than the server takes.
const char* const kEntregasAltera = R"(UPDATE TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA
   SET DATA_ENTREGA = :DATA_ENTREGA
 WHERE ID_PEDIDO_DISTR_REDE_ENTREGA = :ID_PEDIDO_DISTR_REDE_ENTREGA)";

const char* const kEntregasExclui = R"(DELETE FROM TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA
 WHERE ID_PEDIDO_DISTR_REDE_ENTREGA = :ID_PEDIDO_DISTR_REDE_ENTREGA)";

// Leaves out the row being saved, or posting an unchanged date would find itself: row 7 on 10
// March ignores ID 7 but still finds row 8 on that day. The key must be set by then, because <>
// against NULL matches no row.
const char* const kEntregaCadastrada =
    R"(SELECT 1 FROM TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA WHERE DATA_ENTREGA = :DATA_ENTREGA AND ID_PEDIDO_DISTR_REDE_ENTREGA <> :ID_PEDIDO_DISTR_REDE_ENTREGA AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Ends the caller as well as showing the text, because Abort is thrown once the box is closed.
// Q_EntregasBeforePost relies on this: it has no return after a failed check.
void erro(const QString& texto)
{
    platform::ui::messageBox(texto, MsgKind::Error, MsgButtons::Ok);
    throw platform::Abort();
}

} // namespace

TF_DigitacaoPedidoDetalheDistribuicaoFilho::TF_DigitacaoPedidoDetalheDistribuicaoFilho(QWidget* owner)
    : TF_Single_Form5(owner)
{
    createComponents();
}

// Defined here, where TransactionScope is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it. A scope still held at this point is destroyed with
// the dialog.
TF_DigitacaoPedidoDetalheDistribuicaoFilho::~TF_DigitacaoPedidoDetalheDistribuicaoFilho() = default;

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::createComponents()
{
    using platform::data::Dataset;
    using platform::ui::GridColumn;
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalheDistribuicaoFilho"));
    setWindowTitle(QStringLiteral("Distribuição Pedidos Filhos - Entregas"));
    B_Confirma = base::addToolButton(Bar, QStringLiteral("B_Confirma"), QStringLiteral("&Confirma"),
                                     QStringLiteral("Fechar a tela"), 70, 26);
    Q_Entregas = new platform::data::Query(&Data_Base(), this);
    Q_Entregas->setObjectName(QStringLiteral("Q_Entregas"));
    Q_Entregas->setSqlText(lit(orders::editor::kEntregas));
    // Edits wait in the query until applyUpdates sends them through the statements of
    // UPD_Entregas, so each place that posts or deletes a row must be followed by applyUpdates and
    // commitUpdates.
    Q_Entregas->setCachedUpdates(true);
    UPD_Entregas.setInsertSql(lit(kEntregasInsere).split(u'\n'));
    UPD_Entregas.setModifySql(lit(kEntregasAltera).split(u'\n'));
    UPD_Entregas.setDeleteSql(lit(kEntregasExclui).split(u'\n'));
    Q_Entregas->setUpdateObject(&UPD_Entregas);
    Q_Entregas->afterInsert.add([this](Dataset& ds) { Q_EntregasAfterInsert(ds); });
    Q_Entregas->beforePost.add([this](Dataset& ds) { Q_EntregasBeforePost(ds); });
    Q_Entregas->afterPost.add([this](Dataset& ds) { Q_EntregasAfterPost(ds); });

    cxGridEntregas = new platform::ui::DataGrid(this);
    cxGridEntregas->setObjectName(QStringLiteral("cxGridEntregas"));
    cxGridEntregas->setDataset(Q_Entregas);
    cxGridEntregas->setReadOnly(false);
    const auto coluna = [this](const char* campo, const char* titulo, bool editavel) {
        GridColumn c(lit(campo));
        c.caption = lit(titulo);
        c.readOnly = !editavel;
        cxGridEntregas->addColumn(c);
    };
    // Only the date can be typed. The other three values come from the query, or from
    // Q_EntregasAfterInsert on a new row.
    coluna("ORDEM_ENTREGA", "Entrega", false);
    coluna("CODIGO_CLIENTE", "Cliente", false);
    coluna("NOME_CLIENTE", "Razão Social", false);
    coluna("DATA_ENTREGA", "Data Entrega", true);
    cxGridEntregas->setColumnsFitWidth(true);

    const auto botao = [this](QToolButton*& b, const char* nome, const char* dica) {
        b = new QToolButton(this);
        b->setObjectName(lit(nome));
        b->setToolTip(lit(dica));
        b->setText(lit(dica));
    };
    botao(B_Adiciona, "B_Adiciona", "Inclui Itens Pedido");
    botao(B_Altera, "B_Altera", "Altera Itens Pedido");
    botao(B_Exclui, "B_Exclui", "Exclui Itens Pedido");
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(cxGridEntregas, 1);
    auto* botoes = new QVBoxLayout;
    for (QToolButton* b : {B_Adiciona, B_Altera, B_Exclui})
        botoes->addWidget(b);
    botoes->addStretch(1);
    corpo->addLayout(botoes);
    FormLayout->addLayout(corpo, 1);
    resize(640, 400);

    platform::ui::connectGuarded(B_Confirma, &QToolButton::clicked, this, [this] { B_ConfirmaClick(); });
    platform::ui::connectGuarded(B_Adiciona, &QToolButton::clicked, this, [this] { B_AdicionaClick(); });
    platform::ui::connectGuarded(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    platform::ui::connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
}

// Closes first so that the open runs the query again with the current order. Besides the rows,
// this refreshes the delivery numbers and the MAIOR_ENTREGA value that the next insertion starts
// from.
void TF_DigitacaoPedidoDetalheDistribuicaoFilho::reabreEntregas()
{
    Q_Entregas->close();
    Q_Entregas->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(qint64(FSequencialPedido));
    Q_Entregas->open();
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::FormShow()
{
    TF_Single_Form5::FormShow();
    reabreEntregas();
    // Open as long as the dialog is: taking the write lock now would hold off every other session's save.
    transacao_ =
        std::make_unique<platform::data::TransactionScope>(Data_Base(), platform::data::TransactionScope::Nested::Join,
                                                           platform::data::TransactionScope::Lock::AtFirstWrite);
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_AdicionaClick()
{
    // Checked before the append: with 49 rows the fiftieth is still let in, with 50 the request is
    // refused.
    if (Q_Entregas->recordCount() > 49) {
        platform::ui::messageBox(QStringLiteral("Atenção! É permitido gerar no máximo 50 entregas por pedido"),
                                 MsgKind::Error, MsgButtons::Ok);
        return;
    }
    Q_Entregas->append();
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_AlteraClick()
{
    if (!Q_Entregas->isEmpty())
        Q_Entregas->edit();
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_ExcluiClick()
{
    if (Q_Entregas->isEmpty())
        return;
    if (platform::ui::messageBox(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, MsgButtons::YesNo)
        != Answer::Yes)
        return;
    // The deletion is sent at once but inside the dialog's transaction, so leaving still undoes
    // it. The reopen closes the gap in the numbering: after delivery 2 of 3 is removed, the former
    // third shows as 2.
    Q_Entregas->deleteRecord();
    Q_Entregas->applyUpdates();
    Q_Entregas->commitUpdates();
    reabreEntregas();
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasAfterInsert(platform::data::Dataset& DataSet)
{
    const auto campo = [&DataSet](const char* nome) { return DataSet.fieldByName(lit(nome)); };
    // Read from row 0 because the current row is the new one. If it holds 3, the new delivery
    // shows 4; with no earlier rows it counts as 0 and the first delivery shows 1. The number is
    // provisional, since the reopen after the post numbers the rows again.
    const double maior = DataSet.isEmpty() ? 0 : DataSet.valueAt(0, campo("MAIOR_ENTREGA")->index()).toDouble();
    // The key is needed before the post: the duplicate check compares against it and the insert
    // stores it.
    campo("ID_PEDIDO_DISTR_REDE_ENTREGA")
        ->setValue(ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_PEDIDO_DISTR_REDE_ENTREGA")));
    campo("SEQUENCIAL_PEDIDO")->setValue(qint64(FSequencialPedido));
    campo("CODIGO_CLIENTE")->setValue(qint64(FCodigoCliente));
    campo("NOME_CLIENTE")->setValue(FNomeCliente);
    campo("ORDEM_ENTREGA")->setValue(maior + 1);
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasBeforePost(platform::data::Dataset& DataSet)
{
    platform::data::Field* data = DataSet.fieldByName(QStringLiteral("DATA_ENTREGA"));
    // The null test has to come first, as the two checks after it need a real date.
    if (data->isNull())
        erro(QStringLiteral("Atenção é obrigatório informar a Data de Entrega"));
    const QDate entrega = data->asDate();
    const QString texto = platform::ui::formatDate(entrega);
    // The issue date itself is allowed: for an order issued on 10 May, 10 May passes and 9 May is
    // refused.
    if (entrega < FDataEmissaoPedido)
        erro(QStringLiteral("Atenção! A Data de Entrega ") + texto
             + QStringLiteral(" não pode ser menor que a data de Emissão ")
             + platform::ui::formatDate(FDataEmissaoPedido) + QStringLiteral("."));
    if (frame::hasRows(lit(kEntregaCadastrada),
                       {{"DATA_ENTREGA", entrega},
                        {"ID_PEDIDO_DISTR_REDE_ENTREGA",
                         DataSet.fieldByName(QStringLiteral("ID_PEDIDO_DISTR_REDE_ENTREGA"))->value()},
                        {"SEQUENCIAL_PEDIDO", qint64(FSequencialPedido)}}))
        erro(QStringLiteral("Atenção! A Data de Entrega ") + texto
             + QStringLiteral(" já foi cadastrada. Por favor verifique."));
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasAfterPost(platform::data::Dataset& DataSet)
{
    // The cached row must reach the table before the reopen, which reads the list back from there.
    DataSet.applyUpdates();
    DataSet.commitUpdates();
    reabreEntregas(); // renumbers the deliveries by date
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_SairClick()
{
    transacao_.reset(); // rolls back what the dialog changed
    TF_Single_Form5::B_SairClick();
}

// The deliveries and the new column layout are committed together.
void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_ConfirmaClick()
{
    // A row still being typed goes through the same checks as any other. If its date is refused,
    // the exception leaves this method here, so nothing is committed and the dialog stays open.
    if (Q_Entregas->isEditing())
        Q_Entregas->post();
    // The question appears only when the order already has distributed quantities. Any answer but
    // Yes gives up the delivery changes too, not just the redistribution, and closes the dialog.
    if (FPossuiDistribuicao
        && platform::ui::messageBox(QStringLiteral("O Pedido já possui quantidades distribução para algumas datas de "
                                                   "entregas. Deseja prosseguir? \nEste processo irá limpar as "
                                                   "quantidades anteriores."),
                                    MsgKind::Confirmation, MsgButtons::YesNo)
               != Answer::Yes) {
        transacao_.reset();
        close();
        return;
    }
    // Normally the scope from FormShow is still held; a new one is made otherwise, because the
    // commit below needs one.
    if (!transacao_)
        transacao_ = std::make_unique<platform::data::TransactionScope>(Data_Base());
    const QVariant pedido = qint64(FSequencialPedido);
    reabreEntregas();
    int k = 0;
    // Column numbers follow the order of the list, so it is reloaded just before. With three
    // deliveries, columns 1 to 3 all receive the order's own customer; only their position tells
    // the dates apart.
    for (Q_Entregas->first(); !Q_Entregas->eof() && k < orders::distribuicao::kColunas; Q_Entregas->next())
        orders::distribuicao::defineDestino(pedido, ++k, qint64(FCodigoCliente), true);
    // The remaining columns are emptied, or destinations from an earlier, longer list would stay.
    // In the example above these are columns 4 to kColunas.
    while (k < orders::distribuicao::kColunas)
        orders::distribuicao::defineDestino(pedido, ++k, QVariant(), true);
    // The commit must precede the reset, since letting go of an uncommitted scope rolls it back.
    transacao_->commit();
    transacao_.reset();
    close();
}

// Built from the same constants the dialog runs, so a change to a statement above shows up here
// without further work.
platform::data::StatementList orders::catalogue::TF_DigitacaoPedidoDetalheDistribuicaoFilho()
{
    return {
        {"TF_DigitacaoPedidoDetalheDistribuicaoFilho.UPD_Entregas (insert)", kEntregasInsere},
        {"TF_DigitacaoPedidoDetalheDistribuicaoFilho.UPD_Entregas (modify)", kEntregasAltera},
        {"TF_DigitacaoPedidoDetalheDistribuicaoFilho.UPD_Entregas (delete)", kEntregasExclui},
        {"TF_DigitacaoPedidoDetalheDistribuicaoFilho.EntregaCadastrada", kEntregaCadastrada},
    };
}
