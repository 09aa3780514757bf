// The order editor's delivery panel: the delivery date and place, the commercial section, the customer's
// order number, the export port, the remittance customer and the return note.
#include "orders/editor/PainelEntrega.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/CreditoCliente.h"
#include "orders/Statements.h"
#include "orders/editor/CampoCodigo.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheEntregaSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;
using platform::ui::setFocusIfCan;

// The search dialog's answer: null when it was cancelled.
QVariant abrePesquisa(const char* sql, int resultado, int campoPadrao, int operador,
                      const PesquisaParametros& parametros = {})
{
    // The word-search mode and the empty text are fixed here, so the searches of this panel differ
    // only in their statement, the three numbers and the parameters. SpeedButton4Click calls Open
    // itself because its statement is a QString edited at run time, not a constant.
    return F_PesquisaGlobal5->Open(lit(sql), resultado, campoPadrao, operador, pgWordSearch, QString(), parametros);
}

// An invalid QVariant and a null one both count as no choice. The search buttons test this before
// they write, so a cancelled search leaves the header as it was.
bool escolhido(const QVariant& v) { return v.isValid() && !v.isNull(); }

// Keys reach the searches as whole numbers.
QVariant inteiro(const platform::data::Field* f) { return f->isNull() ? QVariant() : QVariant(f->asInteger()); }

// Clears a field that holds a value (one already empty is left as it is, so that it counts as no change).
void limpa(platform::data::Field* f)
{
    if (!f->isNull())
        f->clear();
}

} // namespace

namespace orders::editor {

using platform::ui::DBEdit;
using platform::ui::DBLabel;
using platform::ui::DataGrid;
using platform::ui::GridColumn;
using platform::ui::clMenu;
using platform::ui::clWindow;
using platform::ui::setControlColor;

namespace {

// This and the helpers below create a widget as a child of pai, which by Qt's ownership deletes
// it, so callers only keep the pointer. The object name is the same as the member's name at each
// call.
QFrame* painel(QWidget* pai, const char* nome)
{
    auto* p = new QFrame(pai);
    p->setObjectName(lit(nome));
    return p;
}

QWidget* aba(QWidget* pai, const char* nome)
{
    auto* w = new QWidget(pai);
    w->setObjectName(lit(nome));
    return w;
}

QLabel* rotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(lit(nome));
    return l;
}

// Binds the edit to one column of ds, so that the handlers read what was typed through campo and
// not from the widget.
DBEdit* edit(QWidget* pai, const char* nome, platform::data::Dataset* ds, const char* campo)
{
    auto* e = new DBEdit(pai);
    e->setObjectName(lit(nome));
    e->setDataSource(ds, lit(campo));
    return e;
}

DBLabel* texto(QWidget* pai, const char* nome, platform::data::Dataset* ds, const char* campo)
{
    auto* l = new DBLabel(pai);
    l->setObjectName(lit(nome));
    l->setDataSource(ds, lit(campo));
    return l;
}

QToolButton* pesquisa(QWidget* pai, const char* nome, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(lit(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(lit(dica));
    return b;
}

// Only creates a box. The orders::editor::marca called further down, with a box, a state and a
// handler, is a different function; the qualified name there picks that one.
QCheckBox* marca(QWidget* pai, const char* nome, const char* legenda)
{
    auto* c = new QCheckBox(lit(legenda), pai);
    c->setObjectName(lit(nome));
    return c;
}

// The query gets its statement here but is not opened; whoever opens it sets the parameters first.
platform::data::Query* consulta(QObject* dono, const char* nome, const char* sql)
{
    auto* q = new platform::data::Query(&Data_Base(), dono);
    q->setObjectName(lit(nome));
    q->setSqlText(lit(sql));
    return q;
}

} // namespace

// The screen is the Qt parent, so it deletes the panel, and the panel in turn deletes its two
// queries. They are made here, ahead of the widgets, because criaAbaEntrega binds labels, the
// look-up list and the history grid to them.
PainelEntrega::PainelEntrega(QWidget& tela, orders::PedidoCabecalho& cabecalho, platform::data::Query* const& dados,
                             orders::CreditoCliente& credito, Tela ligacoes)
    : QObject(&tela), tela_(tela), cabecalho_(cabecalho), dados_(dados), credito_(credito),
      ligacoes_(std::move(ligacoes))
{
    Q_LocalEntrega = consulta(this, "Q_LocalEntrega", orders::editor::kLocalEntrega);
    Q_HistoricoReentrega = consulta(this, "Q_HistoricoReentrega", orders::editor::kHistoricoReentrega);
}

// Looks the field up by name at each call instead of keeping pointers to fields, so dados_ must
// point at a dataset before any handler runs.
platform::data::Field* PainelEntrega::campo(const char* nome) const { return dados_->fieldByName(lit(nome)); }

// ---- components ----

void PainelEntrega::criaSecao()
{
    // The controls are bound to the dataset that DS_MainTable holds when this runs, so it has to
    // be set by then. The screen is only their first parent: the layouts built later move them
    // into their panels and tabs.
    QWidget* t = &tela_;
    platform::data::Dataset* cabecalho = cabecalho_.DS_MainTable;
    Panel_Secao = painel(t, "Panel_Secao");
    DBEdit9 = edit(t, "DBEdit9", cabecalho, "ID_SECAO_COMERCIAL");
    b_secao = pesquisa(t, "b_secao", "Pesquisa Seções Comerciais");
    DBText30 = texto(t, "DBText30", cabecalho, "DESCRICAO_SECAO_COMERCIAL");
}

void PainelEntrega::criaNotaEData()
{
    QWidget* t = &tela_;
    platform::data::Dataset* cabecalho = cabecalho_.DS_MainTable;
    pnlNotaDevolucao = painel(t, "pnlNotaDevolucao");
    DBNotaDevolucao = edit(t, "DBNotaDevolucao", cabecalho, "NOTA_DEVOLUCAO");
    b_nota_dev = pesquisa(t, "b_nota_dev", "Pesquisa Notas de Devolução");
    DBtDev = texto(t, "DBtDev", cabecalho, "DESC_ENTRADA_DEV");
    pnlDataEntrega = painel(t, "pnlDataEntrega");
    CheckBox1 = marca(t, "CheckBox1", "Data Entrega");
    AdrockDBDateTimeEdit1 = new platform::ui::DBDateEdit(t);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->setDataSource(cabecalho, QStringLiteral("DATA_ENTREGA"));
    // Starts locked to agree with CheckBox1, which starts unticked; HabilitaDataEntrega keeps the
    // two in step from then on.
    AdrockDBDateTimeEdit1->setEnabled(false);
}

void PainelEntrega::criaAbaEntrega()
{
    QWidget* t = &tela_;
    platform::data::Dataset* cabecalho = cabecalho_.DS_MainTable;
    Tab_LocalEntrega = aba(t, "Tab_LocalEntrega");
    PgC_LocalEntrega = new QTabWidget(t);
    PgC_LocalEntrega->setObjectName(QStringLiteral("PgC_LocalEntrega"));
    TbS_Local = aba(t, "TbS_Local");
    check_enderecoprincipal = marca(t, "check_enderecoprincipal", "Endereço Principal");
    DBTextEnderecoCliente = texto(t, "DBTextEnderecoCliente", Q_LocalEntrega, "ENDERECO_CLIENTE");
    DBTextBairroCliente = texto(t, "DBTextBairroCliente", Q_LocalEntrega, "BAIRRO_CLIENTE");
    DBTextCidadeCliente = texto(t, "DBTextCidadeCliente", Q_LocalEntrega, "CIDADE_CLIENTE");
    DBTextCepCliente = texto(t, "DBTextCepCliente", Q_LocalEntrega, "CEP_CLIENTE");
    DBTextUfCliente = texto(t, "DBTextUfCliente", Q_LocalEntrega, "UF_CLIENTE");
    check_outro = marca(t, "check_outro", "Outro");
    DBLookupComboBox2 = new platform::ui::DBLookupCombo(t);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    // The combo has two sources: Q_LocalEntrega supplies the places to choose from, and the
    // binding below ties the chosen key to SEQUENCIAL_LOCAL_ENTREGA of the header. Reopening the
    // query therefore changes the list on offer, not the order's own column.
    DBLookupComboBox2->setListSource(Q_LocalEntrega, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"),
                                     QStringLiteral("ENDERECO_LOCAL_ENTREGA"));
    DBLookupComboBox2->setDataSource(cabecalho, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    B_Local_Entrega = pesquisa(t, "B_Local_Entrega", "Pesquisa Locais de Entrega");
    // Unlike the customer's address labels above, these four are not bound to the query. They must
    // follow the key of the combo, so exibeLocalEntrega and DBLookupComboBox2CloseUp fill and
    // empty them by hand.
    lb_bairro_local_entrega = rotulo(t, "lb_bairro_local_entrega");
    lb_cidade_local_entrega = rotulo(t, "lb_cidade_local_entrega");
    lb_cep_local_entrega = rotulo(t, "lb_cep_local_entrega");
    lb_uf_local_entrega = rotulo(t, "lb_uf_local_entrega");
    DBEdit12 = edit(t, "DBEdit12", cabecalho, "PEDIDO_CLIENTE");
    DBEdit12->setMaxLength(15);
    DBEdit16 = edit(t, "DBEdit16", cabecalho, "OBS_CONT");
    TbS_HistoricoReentrega = aba(t, "TbS_HistoricoReentrega");
    cxGridHistoricoReentrega = new DataGrid(t);
    cxGridHistoricoReentrega->setObjectName(QStringLiteral("cxGridHistoricoReentrega"));
    // The grid shows whatever Q_HistoricoReentrega holds; historicoReentrega opens that query and
    // decides whether the page is seen at all.
    cxGridHistoricoReentrega->setDataset(Q_HistoricoReentrega);
    const auto coluna = [](const char* nome, const char* titulo, Qt::Alignment alinhamento) {
        GridColumn c(lit(nome));
        c.caption = lit(titulo);
        c.alignment = alinhamento;
        return c;
    };
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter, direita = Qt::AlignRight | Qt::AlignVCenter;
    // The field names must match the columns of the history query. The two number columns are
    // aligned right, the texts and the date left.
    for (GridColumn c :
         {coluna("ROMANEIO", "Romaneio", direita), coluna("ID_BOLETIM_OCORRENCIA_DEV", "Boletim", direita),
          coluna("MOTIVO_OCORRENCIA", "Motivo", esquerda), coluna("OBSERVACAO", "Observação", esquerda),
          coluna("USUARIO", "Usuário", esquerda), coluna("DATA", "Data", esquerda)})
        cxGridHistoricoReentrega->addColumn(c);
}

void PainelEntrega::criaExportacaoRemessa()
{
    QWidget* t = &tela_;
    platform::data::Dataset* cabecalho = cabecalho_.DS_MainTable;
    Tab_Exp = aba(t, "Tab_Exp");
    DBEdit14 = edit(t, "DBEdit14", cabecalho, "SEQUENCIAL_PORTO");
    b_porto = pesquisa(t, "b_porto", "Pesquisa Portos");
    DBText7 = texto(t, "DBText7", cabecalho, "DESCRICAO_PORTO");
    tabRemessaContaOrdem = aba(t, "tabRemessaContaOrdem");
    DBEdit15 = edit(t, "DBEdit15", cabecalho, "CODIGO_CLIENTE_REMESSA");
    SpeedButton4 = pesquisa(t, "SpeedButton4", "Pesquisa Clientes");
    DBText8 = texto(t, "DBText8", cabecalho, "RAZAO_SOCIAL_CLIENTE_REMESSA");
    DBMemo6 = new platform::ui::DBMemo(t);
    DBMemo6->setObjectName(QStringLiteral("DBMemo6"));
    // The one control here that is bound to DS_Observacoes and not to the main table, so its text
    // belongs to the row of that dataset.
    DBMemo6->setDataSource(cabecalho_.DS_Observacoes, QStringLiteral("OBSERVACAO_NOTA_REMESSA"));
    tabRemessaContaOrdemPanelSituacaoSEFAZ = painel(t, "tabRemessaContaOrdemPanelSituacaoSEFAZ");
}

// ---- layout ----

void PainelEntrega::montaSecao()
{
    QGridLayout* g = gradeCodigos(Panel_Secao);
    linhaCodigo(g, 0, "Seção", DBEdit9, b_secao, DBText30);
    Panel_Secao->setFixedHeight(26);
    // The row starts hidden, and no handler of this panel shows it.
    Panel_Secao->setVisible(false);
}

void PainelEntrega::montaNotaEData()
{
    QGridLayout* n = gradeCodigos(pnlNotaDevolucao);
    linhaCodigo(n, 0, "Chave Nota Devolução", DBNotaDevolucao, b_nota_dev, DBtDev);
    pnlNotaDevolucao->setFixedHeight(26);
    // Hidden at first like the section row, while the date row below stays visible.
    pnlNotaDevolucao->setVisible(false);
    auto* d = new QHBoxLayout(pnlDataEntrega);
    d->setContentsMargins(4, 1, 4, 1);
    CheckBox1->setMinimumWidth(120);
    d->addWidget(CheckBox1);
    // As wide as a whole date and its drop-down button need.
    AdrockDBDateTimeEdit1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->addWidget(AdrockDBDateTimeEdit1);
    d->addStretch(1);
    pnlDataEntrega->setFixedHeight(26);
}

// The main address or another place, the customer's order number; the re-delivery history.
void PainelEntrega::montaAbaEntrega()
{
    auto* principal = new QGridLayout;
    principal->addWidget(check_enderecoprincipal, 0, 0);
    // The row counter starts at 0 so that the first address line stands beside the box in column
    // 0; the other four follow in rows 1 to 4 of column 1.
    int row = 0;
    for (QLabel* l : {static_cast<QLabel*>(DBTextEnderecoCliente), static_cast<QLabel*>(DBTextBairroCliente),
                      static_cast<QLabel*>(DBTextCidadeCliente), static_cast<QLabel*>(DBTextCepCliente),
                      static_cast<QLabel*>(DBTextUfCliente)})
        principal->addWidget(l, row++, 1);
    auto* outro = new QGridLayout;
    outro->addWidget(check_outro, 0, 0);
    DBLookupComboBox2->setMinimumWidth(320);
    outro->addWidget(DBLookupComboBox2, 0, 1);
    B_Local_Entrega->setFixedSize(24, 22);
    outro->addWidget(B_Local_Entrega, 0, 2);
    // Row 0 holds the box, the combo and the search button, so the labels start at row 1 and span
    // columns 1 and 2, the width of the combo and its button.
    row = 1;
    for (QLabel* l : {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
        outro->addWidget(l, row++, 1, 1, 2);
    // The empty column 3 takes the spare width, which keeps the combo and its labels to the left.
    outro->setColumnStretch(3, 1);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(new QLabel(QStringLiteral("Pedido Cliente"), TbS_Local));
    DBEdit12->setFixedWidth(130);
    cliente->addWidget(DBEdit12);
    cliente->addSpacing(12);
    cliente->addWidget(new QLabel(QStringLiteral("Filial Cliente"), TbS_Local));
    DBEdit16->setFixedWidth(130);
    cliente->addWidget(DBEdit16);
    cliente->addStretch(1);
    // The three inner layouts were built without a parent. Adding them to the layout of TbS_Local
    // is what moves their widgets from the screen to this page, so a control left out of them
    // would stay a loose child of the screen.
    auto* local = new QVBoxLayout(TbS_Local);
    local->addLayout(principal);
    local->addLayout(outro);
    local->addLayout(cliente);
    local->addStretch(1);
    auto* historico = new QVBoxLayout(TbS_HistoricoReentrega);
    historico->setContentsMargins(2, 2, 2, 2);
    historico->addWidget(cxGridHistoricoReentrega);
    // Both pages must be in PgC_LocalEntrega before historicoReentrega runs, because it finds the
    // history page by indexOf, which gives -1 for a page not added.
    PgC_LocalEntrega->addTab(TbS_Local, QStringLiteral("Local Entrega"));
    PgC_LocalEntrega->addTab(TbS_HistoricoReentrega, QStringLiteral("Histórico Reentrega"));
    auto* entrega = new QVBoxLayout(Tab_LocalEntrega);
    entrega->setContentsMargins(2, 2, 2, 2);
    entrega->addWidget(PgC_LocalEntrega);
}

void PainelEntrega::montaExportacaoRemessa()
{
    QGridLayout* e = gradeCodigos(Tab_Exp);
    linhaCodigo(e, 0, "Porto Origem", DBEdit14, b_porto, DBText7);
    // The empty second row takes the spare height and holds the port line at the top of the tab.
    e->setRowStretch(1, 1);
    QGridLayout* r = gradeCodigos(tabRemessaContaOrdem);
    linhaCodigo(r, 0, "Cliente Nota Remessa", DBEdit15, SpeedButton4, DBText8);
    r->addWidget(new QLabel(QStringLiteral("Observação Dados Adic. Nota Remessa"), tabRemessaContaOrdem), 1, 0, 1, 4);
    r->addWidget(DBMemo6, 2, 0, 1, 4);
    auto* sefaz = new QHBoxLayout(tabRemessaContaOrdemPanelSituacaoSEFAZ);
    auto* negativado =
        new QLabel(QStringLiteral("NEGATIVADO - INATIVO NA SEFAZ"), tabRemessaContaOrdemPanelSituacaoSEFAZ);
    QPalette vermelho = negativado->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    negativado->setPalette(vermelho);
    sefaz->addWidget(negativado);
    // The warning starts hidden. DBEdit15Exit hides it again when the code is empty or unknown,
    // and for a customer it finds leaves the matter to ConsultaClienteNotaRemessaSituacaoSEFAZ.
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
    r->addWidget(tabRemessaContaOrdemPanelSituacaoSEFAZ, 3, 0, 1, 4);
}

// Uses the widgets of all the create methods, so it can run only after every one of them; a widget
// not yet created would be a null or unset pointer here.
void PainelEntrega::liga()
{
    using platform::ui::connectGuarded;
    using platform::ui::setOnEnter;
    using platform::ui::setOnExit;
    // The order number is read at each opening, so historicoReentrega only has to close and open
    // the query to get the rows of the order now in the header.
    Q_HistoricoReentrega->beforeOpen.add([this](platform::data::Dataset&) {
        Q_HistoricoReentrega->paramByName(QStringLiteral("sequencial_pedido"))
            .setValue(campo("SEQUENCIAL_PEDIDO")->value());
    });
    // Qt emits clicked for a click but not for setChecked. Code that ticks one of the two address
    // boxes therefore passes the handler to orders::editor::marca instead of relying on this
    // connection.
    connectGuarded(check_enderecoprincipal, &QCheckBox::clicked, this, [this] { check_enderecoprincipalClick(); });
    connectGuarded(check_outro, &QCheckBox::clicked, this, [this] { check_outroClick(); });
    connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    setOnEnter(AdrockDBDateTimeEdit1, [this] { AdrockDBDateTimeEdit1Enter(); });
    setOnExit(AdrockDBDateTimeEdit1, [this] { AdrockDBDateTimeEdit1Exit(); });
    // Tied to the closing of the drop-down, so a date that is typed goes through the exit handler
    // alone and does not start the immediate save of a child order.
    connectGuarded(AdrockDBDateTimeEdit1, &platform::ui::DateEdit::closeUp, this,
                   [this] { AdrockDBDateTimeEdit1PropertiesChange(); });
    // The same handler serves the closing of the list and the exit below, so a key changed without
    // opening the list also reaches the four labels. It may run twice for one choice, which is
    // harmless because it only shows data.
    connectGuarded(DBLookupComboBox2, &platform::ui::DBLookupCombo::closeUp, this,
                   [this] { DBLookupComboBox2CloseUp(); });
    setOnExit(DBLookupComboBox2, [this] { DBLookupComboBox2CloseUp(); });
    connectGuarded(B_Local_Entrega, &QToolButton::clicked, this, [this] { B_Local_EntregaClick(); });
    connectGuarded(b_secao, &QToolButton::clicked, this, [this] { b_secaoClick(); });
    setOnExit(DBEdit9, [this] { DBEdit9Exit(); });
    setOnExit(DBEdit12, [this] { DBEdit12Exit(); });
    connectGuarded(b_porto, &QToolButton::clicked, this, [this] { b_portoClick(); });
    setOnExit(DBEdit14, [this] { DBEdit14Exit(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    setOnExit(DBEdit15, [this] { DBEdit15Exit(); });
    connectGuarded(b_nota_dev, &QToolButton::clicked, this, [this] { b_nota_devClick(); });
    setOnExit(DBNotaDevolucao, [this] { DBNotaDevolucaoExit(); });
    platform::ui::bindSearchKey(DBEdit9, b_secao);
    platform::ui::bindSearchKey(DBEdit14, b_porto);
    platform::ui::bindSearchKey(DBEdit15, SpeedButton4);
    platform::ui::bindSearchKey(DBNotaDevolucao, b_nota_dev);
}

// ---- delivery date ----

void PainelEntrega::CheckBox1Click()
{
    // This comes first because unticking clears DATA_ENTREGA, and the credit refresh that follows
    // has to run with the date already gone.
    HabilitaDataEntrega();
    credito_.AtualizaCreditoCliente();
}

void PainelEntrega::AdrockDBDateTimeEdit1Enter()
{
    // With the box ticked the date may be edited. Otherwise the control is locked again and a date
    // still in the field is removed, so that an unticked box goes with an empty date.
    if (CheckBox1->isChecked())
        return;
    AdrockDBDateTimeEdit1->setEnabled(false);
    if (!campo("DATA_ENTREGA")->isNull())
        campo("DATA_ENTREGA")->clear();
}

void PainelEntrega::AdrockDBDateTimeEdit1Exit()
{
    credito_.AtualizaCreditoCliente();
    // The flag has to be set before cabecalhoCompleto is called, so that the screen's check finds
    // the state of the date just left: true with a date, false when the field is empty.
    cabecalho_.DataEntrega_OK = !campo("DATA_ENTREGA")->isNull();
    ligacoes_.cabecalhoCompleto();
}

// Three things must hold for the save: the order has an order of origin, fechamentoHabilitado
// answers false, and the record was changed. Closing the calendar on an untouched record saves
// nothing.
void PainelEntrega::AdrockDBDateTimeEdit1PropertiesChange()
{
    // A child order keeps its delivery date editable and saves it at once.
    if (campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull() || ligacoes_.fechamentoHabilitado() || !RegistroAlterado(dados_))
        return;
    ligacoes_.grava();
    // Puts the header back into edit after the save, so that the user can go on changing the date.
    dados_->edit();
}

// ---- delivery place ----

void PainelEntrega::DBLookupComboBox2CloseUp()
{
    // No key means no place, so the labels are emptied directly. Going through exibeLocalEntrega
    // would not do: without a key it skips the locate and shows whatever row the query stands on.
    if (DBLookupComboBox2->keyValue().isNull()) {
        for (QLabel* l : {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
            l->clear();
        return;
    }
    exibeLocalEntrega();
}

void PainelEntrega::B_Local_EntregaClick()
{
    // The search is limited to the places of one customer, so it cannot run without a code. Abort
    // then ends the handler before anything is written.
    if (campo("CODIGO_CLIENTE")->isNull()) {
        platform::ui::messageBox(QStringLiteral("É necessário informar o Cliente!"), MsgKind::Warning, MsgButtons::Ok);
        ligacoes_.focaCliente();
        throw platform::Abort();
    }
    // A click on a QToolButton does not take the focus. Moving it to the combo first makes the
    // control being left run its exit handler before the search opens.
    setFocusIfCan(DBLookupComboBox2);
    const QVariant local = abrePesquisa(orders::editor::kPesquisaLocalEntrega, 1, 1, 3,
                                        {{QStringLiteral("CODIGO_CLIENTE"), inteiro(campo("CODIGO_CLIENTE"))}});
    if (!escolhido(local))
        return;
    campo("SEQUENCIAL_LOCAL_ENTREGA")->setValue(local);
    platform::data::Query& q = *Q_LocalEntrega;
    q.close();
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    // Here the query gets the key of the chosen place, where the other openings pass 0. Since
    // local is not null at this point, the header column just written makes LOCAL_ENTREGA 1.
    q.paramByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setValue(local);
    q.paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsInteger(campo("SEQUENCIAL_LOCAL_ENTREGA")->isNull() ? 0 : 1);
    q.open();
    // A value set from code closes no list, so the handler is called by hand to refresh the
    // labels.
    DBLookupComboBox2CloseUp();
}

// ---- delivery date and place, shown ----

void PainelEntrega::HabilitaDataEntrega()
{
    // The box alone decides. Ticked, the edit is enabled on the window colour. Unticked, it is
    // disabled on the menu colour and the date is cleared, through limpa so that an empty date
    // does not turn into a change of the record.
    const bool marcada = CheckBox1->isChecked();
    AdrockDBDateTimeEdit1->setEnabled(marcada);
    if (!marcada)
        limpa(campo("DATA_ENTREGA"));
    setControlColor(AdrockDBDateTimeEdit1, marcada ? clWindow() : clMenu());
}

// Brings the tab in line with the header's place: without one the main address is ticked, with one
// the other box. For a header with SEQUENCIAL_LOCAL_ENTREGA 7, check_outro is ticked and the query
// opens with LOCAL_ENTREGA 1.
void PainelEntrega::abreLocalEntrega()
{
    platform::data::Query& q = *Q_LocalEntrega;
    q.close();
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    q.paramByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setAsInteger(0);
    if (campo("SEQUENCIAL_LOCAL_ENTREGA")->isNull()) {
        q.paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsInteger(0);
        orders::editor::marca(check_enderecoprincipal, true, [this] { check_enderecoprincipalClick(); });
    } else {
        q.paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsInteger(1);
        orders::editor::marca(check_outro, true, [this] { check_outroClick(); });
    }
    // The click handlers passed to marca open this same query themselves. Closing and opening it
    // once more makes the result rest on the parameters as they stand now, whether or not a
    // handler ran.
    q.close();
    q.open();
    exibeLocalEntrega();
}

// The four labels show the place the look-up holds (empty without a place).
void PainelEntrega::exibeLocalEntrega()
{
    // The two arrays are read with the same index, so a label and its column must stand at the
    // same position in both.
    QLabel* const rotulos[] = {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega,
                               lb_uf_local_entrega};
    const char* const colunas[] = {"BAIRRO_LOCAL_ENTREGA", "CIDADE_LOCAL_ENTREGA", "CEP_LOCAL_ENTREGA",
                                   "UF_LOCAL_ENTREGA"};
    platform::data::Query& q = *Q_LocalEntrega;
    const bool linha = q.isActive() && !q.isEmpty();
    const QVariant chave = DBLookupComboBox2->keyValue();
    // Moves the query to the row of the chosen key, since the list can hold several places and the
    // fields read below come from the current row.
    if (linha && !chave.isNull())
        q.locate(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), chave);
    for (int i = 0; i < 4; ++i)
        rotulos[i]->setText(linha ? q.fieldByName(lit(colunas[i]))->asString() : QString());
}

// The two address boxes exclude each other, and each handler sets the other box. Ticking this one
// unticks check_outro, whose handler asks for this box to be ticked, which it already is; the
// chain ends only because marca has no change to make there.
void PainelEntrega::check_enderecoprincipalClick()
{
    platform::data::Query& q = *Q_LocalEntrega;
    q.close();
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    q.paramByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setAsInteger(0);
    if (check_enderecoprincipal->isChecked()) {
        // The box that is not in use is disabled, so the user changes over by unticking the ticked
        // one: unticking the main address enables check_outro, ticks it and opens the search
        // button.
        check_outro->setEnabled(false);
        orders::editor::marca(check_outro, false, [this] { check_outroClick(); });
        B_Local_Entrega->setEnabled(false);
        // Set after the nested handler, which writes the same parameter, so that this method has
        // the last word: 0 with the main address, 1 with another place.
        q.paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsInteger(0);
        DBLookupComboBox2->setKeyValue(QVariant());
    } else {
        check_outro->setEnabled(true);
        orders::editor::marca(check_outro, true, [this] { check_outroClick(); });
        B_Local_Entrega->setEnabled(true);
        q.paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsInteger(1);
    }
    // The nested handler may have left the query open on its own parameters, so it is closed again
    // before opening with these.
    q.close();
    q.open();
    exibeLocalEntrega();
}

// The mirror of check_enderecoprincipalClick: it governs the combo, as that one governs the search
// button, and sets the main address box to the opposite state. A change to one of the two has to
// be matched in the other, or boxes, combo and button no longer agree.
void PainelEntrega::check_outroClick()
{
    platform::data::Query& q = *Q_LocalEntrega;
    q.close();
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    q.paramByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setAsInteger(0);
    if (check_outro->isChecked()) {
        DBLookupComboBox2->setEnabled(true);
        check_enderecoprincipal->setEnabled(false);
        orders::editor::marca(check_enderecoprincipal, false, [this] { check_enderecoprincipalClick(); });
        q.paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsInteger(1);
    } else {
        DBLookupComboBox2->setEnabled(false);
        check_enderecoprincipal->setEnabled(true);
        orders::editor::marca(check_enderecoprincipal, true, [this] { check_enderecoprincipalClick(); });
        q.paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsInteger(0);
        // Without another place the combo must not keep a key, or exibeLocalEntrega would go on
        // looking for the old place.
        DBLookupComboBox2->setKeyValue(QVariant());
    }
    q.close();
    q.open();
    exibeLocalEntrega();
}

// ---- re-delivery history ----

void PainelEntrega::historicoReentrega()
{
    // The first page is brought to the front before the history page is hidden, so the page being
    // hidden is never the one on show.
    PgC_LocalEntrega->setCurrentWidget(TbS_Local);
    const int aba = PgC_LocalEntrega->indexOf(TbS_HistoricoReentrega);
    // Hidden up front, so that both early returns below leave it hidden. It comes back only when
    // REENTREGA is 1 and the query has rows; a page shown for the previous order does not linger.
    PgC_LocalEntrega->setTabVisible(aba, false);
    if (campo("REENTREGA")->asInteger() != 1)
        return;
    Q_HistoricoReentrega->close();
    Q_HistoricoReentrega->open();
    if (Q_HistoricoReentrega->isEmpty())
        return;
    PgC_LocalEntrega->setTabVisible(aba, true);
    cxGridHistoricoReentrega->setEnabled(true);
}

// ---- commercial section ----

void PainelEntrega::b_secaoClick()
{
    setFocusIfCan(DBEdit9);
    const QVariant secao = abrePesquisa(orders::editor::kPesquisaSecao, 2, 1, 3,
                                        {{QStringLiteral("CODIGO_CLIENTE"), inteiro(campo("CODIGO_CLIENTE"))}});
    if (!escolhido(secao))
        return;
    campo("ID_SECAO_COMERCIAL")->setValue(secao);
    // Setting the field from code raises no exit, so the exit handler is called to fetch the
    // description and price table of the chosen section.
    DBEdit9Exit();
}

void PainelEntrega::DBEdit9Exit()
{
    // Merely passing through the edit on an unchanged record stops here. Otherwise each pass would
    // put the section's price table over the one the order already has.
    if (campo("ID_SECAO_COMERCIAL")->isNull() || !RegistroAlterado(dados_))
        return;
    const auto q = frame::openQuery(lit(orders::editor::kSecaoCliente),
                                    {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                     {"ID_SECAO_COMERCIAL", campo("ID_SECAO_COMERCIAL")->value()}});
    // The section is looked up together with the customer, so a code that this customer does not
    // have gives no row, and the description, price table and flags stay as they were.
    if (q->isEmpty())
        return;
    // The section brings its price table.
    campo("DESCRICAO_SECAO_COMERCIAL")->setValue(q->fieldByName(QStringLiteral("DESCRICAO_SECAO"))->value());
    campo("NUMERO_TABELA")->setValue(q->fieldByName(QStringLiteral("NUMERO_TABELA"))->value());
    campo("DESCRICAO_TABELA_PRECO")->setValue(q->fieldByName(QStringLiteral("DESCRICAO_TABELA"))->value());
    // Both flags go up together, because the section has just supplied the price table as well.
    cabecalho_.Secao_OK = true;
    cabecalho_.TabelaPreco_OK = true;
}

// ---- customer order number ----

void PainelEntrega::DBEdit12Exit()
{
    // Only a number that is filled in, on an order for which PermiteAlterarPedidoCliente answers
    // true, goes on to the update. The statement needs the order's SEQUENCIAL_PEDIDO to find its
    // row.
    if (campo("PEDIDO_CLIENTE")->isNull() || !cabecalho_.PermiteAlterarPedidoCliente())
        return;
    // Written at once: a manifest order's editor has no save of its own.
    frame::execQuery(lit(orders::editor::kAtualizaPedidoCliente),
                     {{"PEDIDO_CLIENTE", campo("PEDIDO_CLIENTE")->asString()},
                      {"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value()}});
}

// ---- export port ----

void PainelEntrega::b_portoClick()
{
    setFocusIfCan(DBEdit14);
    // The one search of this panel that takes no parameter: the ports do not depend on the
    // customer or the company.
    const QVariant porto = abrePesquisa(orders::editor::kPesquisaPorto, 1, 2, 1);
    if (!escolhido(porto))
        return;
    campo("SEQUENCIAL_PORTO")->setAsFloat(porto.toDouble());
    DBEdit14Exit();
}

void PainelEntrega::DBEdit14Exit()
{
    // The text of the edit is tested, not the field; a blank one, or one of spaces only, needs no
    // look-up. Otherwise the description is read from the port whose SEQUENCIAL_PORTO equals the
    // header's.
    if (DBEdit14->text().trimmed().isEmpty())
        return;
    campo("DESCRICAO_PORTO")
        ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.PORTO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("SEQUENCIAL_PORTO"), QString(), campo("SEQUENCIAL_PORTO")->value()));
}

// ---- remittance customer ----

void PainelEntrega::SpeedButton4Click()
{
    setFocusIfCan(DBEdit15);
    const platform::data::Field* representante = campo("CODIGO_REPRESENTANTE");
    QString sql = lit(orders::editor::kPesquisaClienteRemessa);
    PesquisaParametros parametros;
    // With a representative the condition and its parameter are added together, as one without the
    // other would not fit the statement. Without one the marker stays in the text, where it is a
    // plain SQL comment and has no effect.
    if (!representante->isNull()) {
        sql.replace(QStringLiteral("/*REPRESENTANTE*/"), lit(orders::editor::kCondicaoRepresentanteRemessa));
        parametros.emplace_back(QStringLiteral("CODIGO_REPRESENTANTE"), inteiro(representante));
    }
    const QVariant cliente = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), parametros);
    if (!escolhido(cliente))
        return;
    campo("CODIGO_CLIENTE_REMESSA")->setValue(cliente);
    DBEdit15Exit();
}

void PainelEntrega::DBEdit15Exit()
{
    // An emptied code also takes down the warning left by the customer that stood there before.
    if (campo("CODIGO_CLIENTE_REMESSA")->isNull()) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
        return;
    }
    const auto q = frame::openQuery(lit(orders::editor::kClienteRemessa),
                                    {{"CODIGO_CLIENTE_REMESSA", campo("CODIGO_CLIENTE_REMESSA")->value()},
                                     {"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()}});
    // The name is filled in before the status check, which then runs for a customer known to
    // exist. The return keeps the not-found path below from clearing what was just written.
    if (!q->isEmpty()) {
        campo("RAZAO_SOCIAL_CLIENTE_REMESSA")->setValue(q->fieldByName(QStringLiteral("NOME"))->value());
        cabecalho_.ConsultaClienteNotaRemessaSituacaoSEFAZ();
        return;
    }
    platform::ui::messageBox(QStringLiteral("Cliente não Encontrado"), MsgKind::Error, MsgButtons::Ok);
    // Name and code are both cleared after the message, so an unknown customer does not stay in
    // the header, and the warning of an earlier customer goes with them.
    campo("RAZAO_SOCIAL_CLIENTE_REMESSA")->clear();
    campo("CODIGO_CLIENTE_REMESSA")->clear();
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
}

// ---- return note ----

void PainelEntrega::b_nota_devClick()
{
    setFocusIfCan(DBNotaDevolucao);
    const QVariant nota = abrePesquisa(orders::editor::kPesquisaNotaDevolucao, 1, 4, 3,
                                       {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->value()}});
    if (!escolhido(nota))
        return;
    campo("NOTA_DEVOLUCAO")->setValue(nota);
    // Called by hand, since the field was set from code. This is where a note picked in the search
    // is checked against the order's customer: the search itself is given only the company.
    DBNotaDevolucaoExit();
}

void PainelEntrega::DBNotaDevolucaoExit()
{
    // A zero note has nothing to check. The state is tested because the lines below write header
    // fields, which needs a dataset in edit or insert; just browsing an order therefore neither
    // queries nor refuses.
    if (campo("NOTA_DEVOLUCAO")->asFloat() == 0
        || !(dados_->state() == platform::data::DatasetState::Edit
             || dados_->state() == platform::data::DatasetState::Insert))
        return;
    const auto q =
        frame::openQuery(lit(orders::editor::kNotaDevolucao), {{"NOTA_DEVOLUCAO", campo("NOTA_DEVOLUCAO")->value()},
                                                               {"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()}});
    if (q->isEmpty()) {
        // The flag is lowered before refuse, which must not return: the lines after this block
        // read the row of q, and here there is none.
        cabecalho_.NotaDevolucao_Ok = false;
        platform::ui::refuse(QStringLiteral("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente "
                                            "informado neste pedido! Por favor Verifique!"));
    }
    const QString numero = q->fieldByName(QStringLiteral("NUMERO_NOTA"))->asString();
    // Number 1234 of series 1 is shown as "Nota: 1234 Série: 1".
    campo("DESC_ENTRADA_DEV")
        ->setAsString(QStringLiteral("Nota: ") + numero + QStringLiteral(" Série: ")
                      + q->fieldByName(QStringLiteral("SERIE"))->asString());
    campo("NRO_NOTA_DEV")->setValue(q->fieldByName(QStringLiteral("NUMERO_NOTA"))->value());
    // As with the delivery date, the flag is set before the screen is asked whether the header is
    // complete.
    cabecalho_.NotaDevolucao_Ok = true;
    ligacoes_.cabecalhoCompleto();
}

} // namespace orders::editor

// The statements of the delivery and freight fields.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheEntrega()
{
    using namespace orders::editor;
    // Pairs each statement with its catalogue name. The remittance customer search also lists its
    // marker with the condition that replaces it; that marker has to stay the same text as the one
    // SpeedButton4Click replaces, or the catalogue describes a statement that is not the one run.
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_ModalidadePadrao", kModalidadePadrao},
        {"TF_DigitacaoPedidoDetalhe.NotaAutorizadaPedido", kNotaAutorizadaPedido},
        {"TF_DigitacaoPedidoDetalhe.AtualizaPedidoCliente", kAtualizaPedidoCliente},
        {"TF_DigitacaoPedidoDetalhe.PesquisaLocalEntrega", kPesquisaLocalEntrega},
        {"TF_DigitacaoPedidoDetalhe.PesquisaSecao", kPesquisaSecao},
        {"TF_DigitacaoPedidoDetalhe.SecaoCliente", kSecaoCliente},
        {"TF_DigitacaoPedidoDetalhe.PesquisaPorto", kPesquisaPorto},
        {"TF_DigitacaoPedidoDetalhe.PesquisaClienteRemessa",
         kPesquisaClienteRemessa,
         platform::data::Runs::OnDemand,
         {{"/*REPRESENTANTE*/", kCondicaoRepresentanteRemessa}}},
        {"TF_DigitacaoPedidoDetalhe.ClienteRemessa", kClienteRemessa},
        {"TF_DigitacaoPedidoDetalhe.PesquisaNotaDevolucao", kPesquisaNotaDevolucao},
        {"TF_DigitacaoPedidoDetalhe.NotaDevolucao", kNotaDevolucao},
    };
}
