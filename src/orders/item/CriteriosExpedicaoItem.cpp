/*
 * Edits the shipping side of one order item: the sales order, the slaughter destination and the
 * list of shipping criteria. The item row belongs to the caller and reaches the panel through
 * ligaItem, which has to run before any handler or refresh, since they read Item. A click on add
 * or change saves a pending item, reads the quantity ordered and opens the criterion dialog over
 * Q_CriterioExpedicao. The hooks on that query then fill in the key, set the kind of criterion and
 * check the total before a row is posted. The click handlers leave quantidade_pedido,
 * situacao_alteracao and peso_anterior for that check, so they must be set before the dialog
 * opens.
 */
#include "orders/item/CriteriosExpedicaoItem.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/item/CriterioExpedicaoSql.h"
#include "orders/item/ItemControles.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Formats.h"
#include "platform/ui/HandlerGuard.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace orders::item;
using namespace orders::item::sql;
using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

namespace {

// The parent widget owns the new field, as usual in Qt, so no caller deletes it.
platform::ui::DBEdit* edit(QWidget* pai, const char* nome)
{
    auto* e = new platform::ui::DBEdit(pai);
    e->setObjectName(lit(nome));
    return e;
}

} // namespace

// The widgets must exist before createLayout places them. No item is bound yet: Item stays null
// until ligaItem is called.
CriteriosExpedicaoItem::CriteriosExpedicaoItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CriteriosExpedicao"));
    createComponents();
    createLayout();
}

void CriteriosExpedicaoItem::createComponents()
{
    Q_CriterioExpedicao = new platform::data::Query(&Data_Base(), this);
    Q_CriterioExpedicao->setObjectName(QStringLiteral("Q_CriterioExpedicao"));
    Q_CriterioExpedicao->setSqlText(lit(kCriterioExpedicao));
    // With cached updates, posted rows are held by the dataset, and the three statements of
    // Upd_CriterioExpedicao say how an insert, a change and a delete are written.
    Q_CriterioExpedicao->setCachedUpdates(true);
    Upd_CriterioExpedicao.setInsertSql(lit(kCriterioInsere).split(u'\n'));
    Upd_CriterioExpedicao.setModifySql(lit(kCriterioAltera).split(u'\n'));
    Upd_CriterioExpedicao.setDeleteSql(lit(kCriterioExclui).split(u'\n'));
    Q_CriterioExpedicao->setUpdateObject(&Upd_CriterioExpedicao);
    // The dialog works on this same query, so whatever it inserts, posts or deletes passes through
    // these hooks. The key and the limit check therefore live here and not in the dialog.
    Q_CriterioExpedicao->afterInsert.add([this](platform::data::Dataset&) { Q_CriterioExpedicaoAfterInsert(); });
    Q_CriterioExpedicao->beforePost.add([this](platform::data::Dataset&) { Q_CriterioExpedicaoBeforePost(); });
    Q_CriterioExpedicao->afterPost.add([this](platform::data::Dataset&) { AjustaCriterioFifo(); });
    Q_CriterioExpedicao->afterDelete.add([this](platform::data::Dataset&) { AjustaCriterioFifo(); });
    // Supplies the quantity that the criteria of the item may not exceed; leQuantidadePedido opens
    // it on demand.
    Q_Peso = new platform::data::Query(&Data_Base(), this);
    Q_Peso->setObjectName(QStringLiteral("Q_Peso"));
    Q_Peso->setSqlText(lit(kPeso));

    chkPermiteCarregarProducaoDia = new platform::ui::DBCheckBox(this);
    chkPermiteCarregarProducaoDia->setObjectName(QStringLiteral("chkPermiteCarregarProducaoDia"));
    chkPermiteCarregarProducaoDia->setText(QStringLiteral("Permite Carregar Produção Dia"));
    // The check box sits in a frame of its own so that HabilitaControles can hide it by the user's
    // right, apart from being enabled or not.
    pnlDesativarValidacaoOrdemVenda = new QFrame(this);
    pnlDesativarValidacaoOrdemVenda->setObjectName(QStringLiteral("pnlDesativarValidacaoOrdemVenda"));
    chkDesativarContrato = new platform::ui::DBCheckBox(pnlDesativarValidacaoOrdemVenda);
    chkDesativarContrato->setObjectName(QStringLiteral("chkDesativarContrato"));
    chkDesativarContrato->setText(QStringLiteral("Desativar Validação da Ordem de Venda"));
    lblOrdemVenda = new QLabel(QStringLiteral("Ordem de Venda"), this);
    edtOrdemVenda = edit(this, "edtOrdemVenda");
    edtDescOrdemVenda = edit(this, "edtDescOrdemVenda");
    // Read only because the text is looked up from the order number in edtOrdemVendaExit.
    edtDescOrdemVenda->setReadOnly(true);
    b_OrdemVenda = botao(this, "b_OrdemVenda", "...");
    Label28 = new QLabel(QStringLiteral("Mercado Destino"), this);
    Label28->setObjectName(QStringLiteral("Label28"));
    dbedtDestinoAbate = edit(this, "dbedtDestinoAbate");
    DBText15 = new platform::ui::DBLabel(this);
    DBText15->setObjectName(QStringLiteral("DBText15"));
    btnDestinoAbate = botao(this, "btnDestinoAbate", "...");
    rbDataProducao = new QRadioButton(QStringLiteral("Data de Produção"), this);
    rbDataProducao->setObjectName(QStringLiteral("rbDataProducao"));
    rbDataValidade = new QRadioButton(QStringLiteral("Data de Validade"), this);
    rbDataValidade->setObjectName(QStringLiteral("rbDataValidade"));
    // Date and quantity columns are both created here; AjustaColunasCriterio shows one set or the
    // other.
    DBGrid1 = grade(this, "DBGrid1", Q_CriterioExpedicao,
                    {{"DATA_INICIAL", "Data Inicial"}, {"DATA_FINAL", "Data Final"}, {"QUANTIDADE", "Quantidade"}});
    B_Adiciona = botao(this, "B_Adiciona", "+", "Inclui Itens Pedido");
    B_Altera = botao(this, "B_Altera", "*", "Altera Itens Pedido");
    B_Exclui = botao(this, "B_Exclui", "-", "Exclui Itens Pedido");

    using platform::ui::connectGuarded;
    // Several of these handlers stop by throwing platform::Abort, and Qt does not support
    // exceptions leaving a slot, so a new handler that may throw should be connected through
    // connectGuarded as well.
    connectGuarded(B_Adiciona, &QToolButton::clicked, this, [this] { B_AdicionaClick(); });
    connectGuarded(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_AlteraClick(); });
    connectGuarded(rbDataProducao, &QRadioButton::clicked, this, [this] { AjustaColunasCriterio(); });
    connectGuarded(rbDataValidade, &QRadioButton::clicked, this, [this] { AjustaColunasCriterio(); });
    connectGuarded(chkDesativarContrato, &QCheckBox::clicked, this, [this] { chkDesativarContratoClick(); });
    connectGuarded(b_OrdemVenda, &QToolButton::clicked, this, [this] { b_OrdemVendaClick(); });
    connectGuarded(btnDestinoAbate, &QToolButton::clicked, this, [this] { btnDestinoAbateClick(); });
    platform::ui::setOnExit(edtOrdemVenda, [this] { edtOrdemVendaExit(); });
    platform::ui::setOnExit(dbedtDestinoAbate, [this] { dbedtDestinoAbateExit(); });
    platform::ui::bindSearchKey(edtOrdemVenda, b_OrdemVenda);
    platform::ui::bindSearchKey(dbedtDestinoAbate, btnDestinoAbate);
}

void CriteriosExpedicaoItem::createLayout()
{
    auto* desativar = new QHBoxLayout(pnlDesativarValidacaoOrdemVenda);
    desativar->setContentsMargins(0, 0, 0, 0);
    desativar->addWidget(chkDesativarContrato);
    auto* campos = new QGridLayout;
    campos->addWidget(chkPermiteCarregarProducaoDia, 0, 0, 1, 2);
    campos->addWidget(pnlDesativarValidacaoOrdemVenda, 0, 2, 1, 2);
    campos->addWidget(lblOrdemVenda, 1, 0);
    campos->addWidget(edtOrdemVenda, 1, 1);
    campos->addWidget(b_OrdemVenda, 1, 2);
    campos->addWidget(edtDescOrdemVenda, 1, 3);
    campos->addWidget(Label28, 2, 0);
    campos->addWidget(dbedtDestinoAbate, 2, 1);
    campos->addWidget(btnDestinoAbate, 2, 2);
    campos->addWidget(DBText15, 2, 3);
    // Column 3 holds the two descriptions and takes the spare width, while the grid below takes
    // the spare height.
    campos->setColumnStretch(3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(rbDataProducao);
    botoes->addWidget(rbDataValidade);
    botoes->addStretch(1);
    botoes->addWidget(B_Adiciona);
    botoes->addWidget(B_Altera);
    botoes->addWidget(B_Exclui);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    layout->addWidget(DBGrid1, 1);
}

// Keeps a plain pointer to the caller's dataset and binds the six data controls to it. The
// criteria are not loaded here: AtualizaCriterios does that for the current item, and
// AjustaCriterioFifo then sets the radio buttons.
void CriteriosExpedicaoItem::ligaItem(platform::data::Dataset* item)
{
    Item = item;
    chkPermiteCarregarProducaoDia->setDataSource(item, QStringLiteral("PERMITE_CARREGAR_PRODUCAO_DIA"));
    chkDesativarContrato->setDataSource(item, QStringLiteral("DESATIVAR_CONTRATO"));
    edtOrdemVenda->setDataSource(item, QStringLiteral("ID_ORDEM_VENDA"));
    edtDescOrdemVenda->setDataSource(item, QStringLiteral("DESC_ORDEM_VENDA"));
    dbedtDestinoAbate->setDataSource(item, QStringLiteral("ID_DESTINO_ABATE"));
    DBText15->setDataSource(item, QStringLiteral("DESCRICAO_DESTINO_ABATE"));
}

// False when neither date kind is chosen, in which case the criterion is saved as L and counted by
// quantity. Qt keeps sibling radio buttons exclusive, so once one is checked a click can swap them
// but not clear both.
bool CriteriosExpedicaoItem::porData() const { return rbDataProducao->isChecked() || rbDataValidade->isChecked(); }

bool CriteriosExpedicaoItem::editandoItem() const { return Item->isEditing(); }

// The two radio buttons are left out on purpose of the list: whether they are open depends on the
// item having criteria, which AjustaCriterioFifo decides.
void CriteriosExpedicaoItem::HabilitaControles(bool expedido, bool permiteDesativarValidacao)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             chkPermiteCarregarProducaoDia, chkDesativarContrato, lblOrdemVenda, edtOrdemVenda, edtDescOrdemVenda,
             b_OrdemVenda, Label28, dbedtDestinoAbate, DBText15, btnDestinoAbate, B_Adiciona, B_Altera, B_Exclui})
        w->setEnabled(!expedido);
    pnlDesativarValidacaoOrdemVenda->setVisible(permiteDesativarValidacao);
}

void CriteriosExpedicaoItem::AtualizaCriterios()
{
    // A new parameter value takes effect on the next opening, hence the close first. The radio
    // buttons are not touched here, so after a change of item AjustaCriterioFifo has to follow.
    Q_CriterioExpedicao->close();
    Q_CriterioExpedicao->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        .setValue(Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value());
    Q_CriterioExpedicao->open();
}

// Keeps all criteria of an item of one kind: the radio buttons can be changed while there are no
// rows and are locked from the first row on. With a current row whose CRITERIO is V, both buttons
// are disabled, rbDataValidade is checked and the grid shows the dates. Once the last row is
// deleted, they open again with the last choice still checked.
void CriteriosExpedicaoItem::AjustaCriterioFifo()
{
    const bool vazio = !Q_CriterioExpedicao->isActive() || Q_CriterioExpedicao->isEmpty();
    rbDataProducao->setEnabled(vazio);
    rbDataValidade->setEnabled(vazio);
    // A row of kind L matches neither test and leaves the buttons as they were.
    if (!vazio) {
        const QString criterio = Q_CriterioExpedicao->fieldByName(QStringLiteral("CRITERIO"))->asString();
        if (criterio == u"P")
            rbDataProducao->setChecked(true);
        else if (criterio == u"V")
            rbDataValidade->setChecked(true);
    }
    // Called explicitly because setChecked does not emit clicked, the signal that otherwise
    // refreshes the columns.
    AjustaColunasCriterio();
}

void CriteriosExpedicaoItem::AjustaColunasCriterio()
{
    // A criterion is either a date range or a quantity in this grid, so the columns of the other
    // sort are hidden.
    const bool datas = porData();
    DBGrid1->setColumnVisible(QStringLiteral("DATA_INICIAL"), datas);
    DBGrid1->setColumnVisible(QStringLiteral("DATA_FINAL"), datas);
    DBGrid1->setColumnVisible(QStringLiteral("QUANTIDADE"), !datas);
}

// Reads the ordered quantity from the database and not from the item in memory. It must therefore
// run after GravaItem, or a quantity just typed would not count in the limit.
void CriteriosExpedicaoItem::leQuantidadePedido()
{
    Q_Peso->close();
    Q_Peso->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        .setValue(Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value());
    Q_Peso->open();
    quantidade_pedido = Q_Peso->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat();
}

// Stops a change or deletion when the current criterion is marked AUTOMATICO. The verb in acao
// completes the message. With no rows it returns quietly, and the callers test for that case
// themselves.
void CriteriosExpedicaoItem::recusaAutomatico(const QString& acao)
{
    if (Q_CriterioExpedicao->isActive() && !Q_CriterioExpedicao->isEmpty()
        && Q_CriterioExpedicao->fieldByName(QStringLiteral("AUTOMATICO"))->asInteger() == 1) {
        platform::ui::messageBox(QStringLiteral("Critério de Expedição incluido automaticamente, não será possível ")
                                     + acao + QStringLiteral(" !"),
                                 MsgKind::Warning, MsgButtons::Yes);
        throw platform::Abort();
    }
}

// For an item in a FIFO campaign the criteria come in automatically, so adding one by hand is
// refused before any dialog is built.
void CriteriosExpedicaoItem::B_AdicionaClick()
{
    if (Item->fieldByName(QStringLiteral("ID_CAMPANHA_FIFO"))->asInteger() != 0) {
        platform::ui::messageBox(
            QStringLiteral("Para a campanha FIFO o critério de Expedição será incluido automaticamente!"),
            MsgKind::Warning, MsgButtons::Yes);
        throw platform::Abort();
    }
    // The unique_ptr releases the dialog even when an Abort thrown further down leaves this
    // method.
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(Q_CriterioExpedicao, window());
    // The criterion refers to the item by its key and the limit is read from the database, so a
    // pending item is saved first. GravaItem is tested because calling an empty std::function
    // throws.
    if (editandoItem() && GravaItem)
        GravaItem();
    // Zero marks a new criterion: nothing of it is stored yet, so the check before posting has no
    // old quantity to take off.
    situacao_alteracao = 0;
    peso_anterior = 0;
    leQuantidadePedido();
    // PorData has to be given before the record opens, so that the dialog matches the radio
    // buttons.
    dialogo->PorData = porData();
    dialogo->NovoRegistro(Q_CriterioExpedicao);
    AtualizaCriterios();
}

void CriteriosExpedicaoItem::B_AlteraClick()
{
    recusaAutomatico(QStringLiteral("Alterar"));
    if (!Q_CriterioExpedicao->isActive() || Q_CriterioExpedicao->isEmpty())
        return;
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(Q_CriterioExpedicao, window());
    if (editandoItem() && GravaItem)
        GravaItem();
    // The stored quantity is noted before the dialog can overwrite it. Together with
    // situacao_alteracao = 1 it lets the check before posting replace the old value in the total
    // instead of counting the row twice.
    peso_anterior = Q_CriterioExpedicao->fieldByName(QStringLiteral("QUANTIDADE"))->asInteger();
    situacao_alteracao = 1;
    leQuantidadePedido();
    dialogo->PorData = porData();
    dialogo->AlteraRegistro(Q_CriterioExpedicao);
    AtualizaCriterios();
}

void CriteriosExpedicaoItem::B_ExcluiClick()
{
    recusaAutomatico(QStringLiteral("Excluir"));
    if (!Q_CriterioExpedicao->isActive() || Q_CriterioExpedicao->isEmpty())
        return;
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(Q_CriterioExpedicao, window());
    // The list is reloaded even when the deletion fails, so that the grid shows what the database
    // still holds. Rethrowing lets the Abort or error go on to the guarded connection.
    try {
        dialogo->ExcluiRegistro(Q_CriterioExpedicao);
    } catch (...) {
        AtualizaCriterios();
        throw;
    }
    AtualizaCriterios();
}

void CriteriosExpedicaoItem::Q_CriterioExpedicaoAfterInsert()
{
    // The key is drawn as soon as the row is inserted, so cancelling the dialog may leave a gap in
    // the numbering. Nothing should rely on the numbers being consecutive.
    Q_CriterioExpedicao->fieldByName(QStringLiteral("ID_CRITERIO_EXPEDICAO"))
        ->setValue(ProximoSequencial(QStringLiteral("Torva_Ven.SQ_Criterio_Expedicao")));
    Q_CriterioExpedicao->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        ->setValue(Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value());
}

// Completes the row and then checks the total. An Abort thrown here comes before the post, so a
// refused row is not posted.
void CriteriosExpedicaoItem::Q_CriterioExpedicaoBeforePost()
{
    platform::data::Query& q = *Q_CriterioExpedicao;
    q.fieldByName(QStringLiteral("USUARIO_CRIACAO"))->setValue(UsuarioAtual());
    // Drops what belongs to the other kind, so that a row switched between dates and quantity does
    // not keep stale values.
    if (porData()) {
        q.fieldByName(QStringLiteral("NUMERO_LOTE"))->setValue(QVariant());
    } else {
        q.fieldByName(QStringLiteral("DATA_INICIAL"))->setValue(QVariant());
        q.fieldByName(QStringLiteral("DATA_FINAL"))->setValue(QVariant());
    }
    // P stands for the production date, V for the expiry date and L for neither.
    q.fieldByName(QStringLiteral("CRITERIO"))
        ->setValue(rbDataProducao->isChecked()   ? QStringLiteral("P")
                   : rbDataValidade->isChecked() ? QStringLiteral("V")
                                                 : QStringLiteral("L"));
    // Units only: an item sold by weight has no quantity to share out.
    const QString unidade = Item->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->asString();
    // Both spellings are accepted because the item editor's FormShow turns UN into U on an item in
    // edit.
    if (unidade != u"U" && unidade != u"UN")
        return;
    auto soma = frame::openQuery(
        lit(kTotalCriterios),
        {{"SEQUENCIAL_ITEM_PEDIDO", Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value()}});
    // The stored total includes the old value of a row being changed. With 100 ordered and
    // criteria of 40 and 30 stored, changing the 30 to 50 gives 70 - 30 + 50 = 90 and passes,
    // while changing it to 70 gives 110 and is refused. Reaching exactly 100 is allowed.
    double total = soma->fieldByName(QStringLiteral("TOTAL"))->asFloat();
    if (situacao_alteracao == 1)
        total -= double(peso_anterior);
    total += q.fieldByName(QStringLiteral("QUANTIDADE"))->asFloat();
    if (total > quantidade_pedido) {
        platform::ui::messageBox(
            QStringLiteral("Quantidade do critério(") + platform::ui::floatToStr(total)
                + QStringLiteral(") deve ser menor ou igual a quantidade do Pedido(")
                + platform::ui::floatToStr(quantidade_pedido)
                + QStringLiteral(")!!\r\n\r\nObs: Aqui é considerado a quantidade da composição do produto."),
            MsgKind::Warning, MsgButtons::Ok);
        throw platform::Abort();
    }
}

// Turning the validation off closes the sales order fields and empties them. Turning it on again
// opens the fields but does not bring the old order back.
void CriteriosExpedicaoItem::chkDesativarContratoClick()
{
    const bool desativa = chkDesativarContrato->isChecked();
    edtOrdemVenda->setEnabled(!desativa);
    edtDescOrdemVenda->setEnabled(!desativa);
    b_OrdemVenda->setEnabled(!desativa);
    platform::ui::setControlColor(edtOrdemVenda, desativa ? platform::ui::clMenu() : platform::ui::clWindow());
    // The values are cleared when the item is already in edit; the click alone does not start an
    // edit.
    if (desativa && editandoItem()) {
        Item->fieldByName(QStringLiteral("ID_ORDEM_VENDA"))->setValue(QVariant());
        Item->fieldByName(QStringLiteral("DESC_ORDEM_VENDA"))->setValue(QVariant());
    }
}

void CriteriosExpedicaoItem::b_OrdemVendaClick()
{
    // The search is limited to sales orders of the item's own product.
    const QVariant ordem = F_PesquisaGlobal5->Open(
        lit(kPesquisaOrdemVenda), 1, 2, 3, pgWordSearch, QString(),
        {{QStringLiteral("SEQUENCIAL_PRODUTO"), Item->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value()}});
    // No value means that the user closed the search without choosing, and the item stays
    // untouched.
    if (!ordem.isValid() || ordem.isNull())
        return;
    if (!editandoItem())
        Item->edit();
    Item->fieldByName(QStringLiteral("ID_ORDEM_VENDA"))->setValue(ordem);
    // Setting the field from code does not count as leaving the control, so the exit handler is
    // called by hand to fetch the description.
    edtOrdemVendaExit();
}

void CriteriosExpedicaoItem::edtOrdemVendaExit()
{
    // Merely passing through the field while browsing must not write to the item.
    if (!editandoItem())
        return;
    Item->fieldByName(QStringLiteral("DESC_ORDEM_VENDA"))
        ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.ORDEM_VENDA"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("ID_ORDEM_VENDA"), QString(),
                              Item->fieldByName(QStringLiteral("ID_ORDEM_VENDA"))->value()));
}

void CriteriosExpedicaoItem::btnDestinoAbateClick()
{
    const QVariant destino = F_PesquisaGlobal5->Open(lit(kPesquisaDestinoAbate), 1, 2, 3, pgWordSearch, QString());
    if (!destino.isValid() || destino.isNull())
        return;
    if (!editandoItem())
        Item->edit();
    Item->fieldByName(QStringLiteral("ID_DESTINO_ABATE"))->setValue(destino);
    // The chosen destination goes through the same check as a typed one, including the test for
    // being active.
    dbedtDestinoAbateExit();
}

// Accepts a blank destination, completes a known active one with its description and rejects any
// other. To reject means to clear the code and throw Abort, so that callers do not go on with it.
void CriteriosExpedicaoItem::dbedtDestinoAbateExit()
{
    platform::data::Field* id = Item->fieldByName(QStringLiteral("ID_DESTINO_ABATE"));
    platform::data::Field* descricao = Item->fieldByName(QStringLiteral("DESCRICAO_DESTINO_ABATE"));
    if (id->isNull()) {
        if (editandoItem())
            descricao->setValue(QVariant());
        return;
    }
    // NVL(ATIVO,1) = 1 treats a destination with no ATIVO value as active: null becomes 1 and is
    // found, while 0 is not.
    const QVariant achado =
        BuscaValor(QStringLiteral("torva_pec.destino_abate"), QStringLiteral("descricao"),
                   QStringLiteral("id_destino_abate"), QStringLiteral("NVL(ATIVO,1) = 1 "), id->value());
    if (achado.isNull()) {
        platform::ui::messageBox(QStringLiteral("Destino Abate não cadastrado ou inativo!"), MsgKind::Warning,
                                 MsgButtons::Ok);
        // The item may be just browsing at this point, and it has to be in edit before the
        // rejected code can be cleared.
        if (!editandoItem())
            Item->edit();
        id->setValue(QVariant());
        throw platform::Abort();
    }
    if (!editandoItem())
        Item->edit();
    descricao->setValue(achado);
}

// The qualified name defines a function in orders::catalogue that shares its name with the widget
// class. It lists the SQL texts used above by name, so a statement added to this file needs an
// entry here too.
platform::data::StatementList orders::catalogue::CriteriosExpedicaoItem()
{
    using platform::data::Runs;
    return {
        {"CriteriosExpedicaoItem.Q_CriterioExpedicao", kCriterioExpedicao, Runs::EveryOpening},
        {"CriteriosExpedicaoItem.Upd_CriterioExpedicao (insert)", kCriterioInsere},
        {"CriteriosExpedicaoItem.Upd_CriterioExpedicao (modify)", kCriterioAltera},
        {"CriteriosExpedicaoItem.Upd_CriterioExpedicao (delete)", kCriterioExclui},
        {"CriteriosExpedicaoItem.Q_Peso", kPeso},
        {"CriteriosExpedicaoItem.TotalCriterios", kTotalCriterios},
        {"CriteriosExpedicaoItem.PesquisaOrdemVenda", kPesquisaOrdemVenda},
        {"CriteriosExpedicaoItem.PesquisaDestinoAbate", kPesquisaDestinoAbate},
    };
}
