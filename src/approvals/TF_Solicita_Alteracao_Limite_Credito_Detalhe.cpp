/*
 * Edits one credit-limit request directly in the dataset of the list it was built with, so nothing
 * has to be copied back when the form closes. The constructor binds the boxes to that dataset;
 * FormShow then sets labels, locks and colours from the current row and runs a separate query for
 * the credit situation. A customer code that is typed, searched for or passed to DadosCliente goes
 * through DBE_CodigoExit, which fills the name boxes from the customer query. Controls disabled
 * for one showing stay disabled until FormClose enables them again, and B_GravaClick checks the
 * customer before the base class saves.
 */
#include "approvals/TF_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "approvals/SolicitaLimiteCreditoSql.h"
#include "approvals/TF_Solicita_Alteracao_Limite_Credito.h"
#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Solicita_Alteracao_Limite_Credito_Detalhe> F_Solicita_Alteracao_Limite_Credito_Detalhe;

namespace {

using platform::lit;
using platform::data::Query;
namespace sql = approvals::limite;

const char* const kFormatoValor = "###,###,##0.00";
const char* const kFormatoSituacao = "#,###,###,##0.00";

// The rows of the credit situation: caption, customer column, chain column.
const struct {
    const char* titulo;
    const char* cliente;
    // Only the first row names a chain column of its own; the other five repeat the customer
    // column, so both sides show the same amount.
    const char* rede;
} kSituacao[] = {
    {"Limite p/ Pedido", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"},
    {"Limite Crédito", "VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL"},
    {"Tolerância Categ.", "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"},
    {"Débito", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_FINANCEIRO"},
    {"Pedidos Pendentes", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"},
    {"Saldo", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"},
};

} // namespace

// The list must outlive this form and already have its MainTable, because createComponents binds
// the boxes to it. createLayout has to come second, as it places the widgets made there.
TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    TF_Solicita_Alteracao_Limite_Credito& lista, QWidget* owner)
    : TF_DetailGrid5(owner), Lista(lista)
{
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    createComponents();
    createLayout();
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe() = default;

// Looks the field up by name in the list's dataset on each call, so no field pointer is kept
// across the close and open in DadosCliente.
platform::data::Field* TF_Solicita_Alteracao_Limite_Credito_Detalhe::campo(const char* nome) const
{
    return Lista.MainTable->fieldByName(lit(nome));
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::createComponents()
{
    using namespace platform::ui;
    Query* ds = Lista.MainTable;
    // A read-only box gets ClickFocus: Tab passes over it, but a click still puts the cursor
    // there, for instance to select the text.
    const auto edit = [&](const char* nome, const char* campo, bool leitura) {
        auto* e = new DBEdit(this);
        e->setObjectName(lit(nome));
        e->setDataSource(ds, lit(campo));
        if (leitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::ClickFocus);
        }
        return e;
    };
    DBE_Codigo = edit("DBE_Codigo", "CODIGO_CLIENTE", false);
    B_ProcuraCliente = new QToolButton(this);
    B_ProcuraCliente->setObjectName(QStringLiteral("B_ProcuraCliente"));
    B_ProcuraCliente->setText(QStringLiteral("..."));
    lblCGC = new QLabel(QStringLiteral("CNPJ "), this);
    lblCGC->setObjectName(QStringLiteral("lblCGC"));
    lblRazaoSocial = new QLabel(QStringLiteral("Razão Social "), this);
    lblRazaoSocial->setObjectName(QStringLiteral("lblRazaoSocial"));
    DBE_CGC = edit("DBE_CGC", "CGC", true);
    DBE_RazaoSocial = edit("DBE_RazaoSocial", "RAZAO_SOCIAL", true);
    DBE_Fantasia = edit("DBE_Fantasia", "NOME_FANTAZIA", true);
    DBE_LimiteSolicitado = edit("DBE_LimiteSolicitado", "VALOR_SOLICITADO", false);
    DBM_Motivo = new DBMemo(this);
    DBM_Motivo->setObjectName(QStringLiteral("DBM_Motivo"));
    DBM_Motivo->setDataSource(ds, QStringLiteral("MOTIVO"));
    DBM_Motivo->setMaxLength(128);
    DBE_Situacao = edit("DBE_Situacao", "INFO_SITUACAO", true);
    // Unlike the other read-only boxes this one stays in the Tab order, because FormShow gives it
    // the focus when the row is in edit and the customer box is disabled.
    DBE_Situacao->setFocusPolicy(Qt::StrongFocus);
    DBE_Usuario = edit("DBE_Usuario", "USUARIO", true);
    DBE_Data = edit("DBE_Data", "DATA", true);
    DBE_UsuarioAprovacao = edit("DBE_UsuarioAprovacao", "USUARIO_APROVACAO", true);
    DBE_Origem = edit("DBE_Origem", "ORIGEM_SOLICITACAO", true);
    FirstTabField = DBE_Codigo;

    Q_Situacao_Cliente = new Query(&Data_Base(), this);
    Q_Situacao_Cliente->setObjectName(QStringLiteral("Q_Situacao_Cliente"));
    Q_Situacao_Cliente->setSqlText(lit(sql::kSituacaoCliente));
    // Hooked up once here, yet it runs again at each reopening in abreSituacaoCliente, so the
    // amounts get their format every time.
    Q_Situacao_Cliente->afterOpen.add([this](platform::data::Dataset&) { Q_Situacao_ClienteAfterOpen(); });

    gbSituacaoCliente = new QGroupBox(QStringLiteral("Situação do Cliente"), this);
    gbSituacaoCliente->setObjectName(QStringLiteral("gbSituacaoCliente"));

    platform::ui::bindSearchKey(DBE_Codigo, B_ProcuraCliente);
    // Code that assigns the customer itself, as DadosCliente and B_ProcuraClienteClick do, calls
    // DBE_CodigoExit explicitly instead of relying on this hook.
    platform::ui::setOnExit(DBE_Codigo, [this] { DBE_CodigoExit(); });
    platform::ui::connectGuarded(B_ProcuraCliente, &QToolButton::clicked, this, [this] { B_ProcuraClienteClick(); });
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::createLayout()
{
    resize(720, 420);
    auto* dados = new QGridLayout;
    dados->setContentsMargins(8, 8, 8, 8);
    // The counter advances only with the second cell of each pair, so a caption and its box share
    // a row. A new pair can be put in anywhere without renumbering the rest.
    int linha = 0;
    const auto rotulo = [this](const char* texto) { return new QLabel(lit(texto), this); };
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(DBE_Codigo);
    codigo->addWidget(B_ProcuraCliente);
    codigo->addStretch();
    dados->addWidget(rotulo("Cliente"), linha, 0);
    dados->addLayout(codigo, linha++, 1);
    dados->addWidget(lblCGC, linha, 0);
    dados->addWidget(DBE_CGC, linha++, 1);
    dados->addWidget(lblRazaoSocial, linha, 0);
    dados->addWidget(DBE_RazaoSocial, linha++, 1);
    dados->addWidget(rotulo("Fantasia"), linha, 0);
    dados->addWidget(DBE_Fantasia, linha++, 1);
    dados->addWidget(rotulo("Limite Solicitado"), linha, 0);
    dados->addWidget(DBE_LimiteSolicitado, linha++, 1);
    dados->addWidget(rotulo("Motivo"), linha, 0, Qt::AlignTop);
    dados->addWidget(DBM_Motivo, linha++, 1);
    dados->addWidget(rotulo("Situação"), linha, 0);
    dados->addWidget(DBE_Situacao, linha++, 1);
    dados->addWidget(rotulo("Solicitante"), linha, 0);
    dados->addWidget(DBE_Usuario, linha++, 1);
    dados->addWidget(rotulo("Data"), linha, 0);
    dados->addWidget(DBE_Data, linha++, 1);
    dados->addWidget(rotulo("Aprovador"), linha, 0);
    dados->addWidget(DBE_UsuarioAprovacao, linha++, 1);
    dados->addWidget(rotulo("Origem"), linha, 0);
    dados->addWidget(DBE_Origem, linha++, 1);
    DBM_Motivo->setMaximumHeight(70);

    auto* situacao = new QGridLayout(gbSituacaoCliente);
    situacao->addWidget(new QLabel(QStringLiteral("Cliente"), gbSituacaoCliente), 0, 1, Qt::AlignRight);
    lblRede = new QLabel(QStringLiteral("Rede"), gbSituacaoCliente);
    lblRede->setObjectName(QStringLiteral("lblRede"));
    situacao->addWidget(lblRede, 0, 2, Qt::AlignRight);
    // The heading and the six chain values are gathered here so that abreSituacaoCliente can show
    // or hide the whole column in one loop.
    colunaRede_.push_back(lblRede);
    int r = 1;
    for (const auto& s : kSituacao) {
        situacao->addWidget(new QLabel(lit(s.titulo), gbSituacaoCliente), r, 0);
        for (int c = 1; c <= 2; ++c) {
            auto* valor = new platform::ui::DBLabel(gbSituacaoCliente);
            // The column number keeps object names distinct where both sides read the same field:
            // Saldo gives lblVALOR_DISPONIVEL_EXIBICAO_1 and lblVALOR_DISPONIVEL_EXIBICAO_2.
            valor->setObjectName(QStringLiteral("lbl%1_%2").arg(lit(c == 1 ? s.cliente : s.rede)).arg(c));
            valor->setDataSource(Q_Situacao_Cliente, lit(c == 1 ? s.cliente : s.rede));
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            valor->setMinimumWidth(100);
            situacao->addWidget(valor, r, c);
            if (c == 2)
                colunaRede_.push_back(valor);
        }
        ++r;
    }
    auto* descricao = new platform::ui::DBLabel(gbSituacaoCliente);
    descricao->setObjectName(QStringLiteral("lblDescricaoSituacao"));
    descricao->setDataSource(Q_Situacao_Cliente, QStringLiteral("DESCRICAO"));
    // After six rows starting at 1, r is 7: the description spans the three columns there, and the
    // empty row 8 takes the spare height so the figures stay together at the top.
    situacao->addWidget(descricao, r, 0, 1, 3);
    situacao->setRowStretch(r + 1, 1);

    auto* corpo = new QHBoxLayout;
    corpo->addLayout(dados, 3);
    corpo->addWidget(gbSituacaoCliente, 2);
    FormLayout->addLayout(corpo, 1);
}

// ---- the request from the order editor ----

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const QString& AOrigem)
{
    if (!Lista.PermiteSolicitarCredito())
        return;
    // The base class's table pointer is set here because the steps below work through MainTable,
    // while campo goes through the list; both must mean the same dataset.
    MainTable = Lista.MainTable;
    MainTable->close();
    MainTable->open();
    MainTable->insert();
    campo("CODIGO_CLIENTE")->setAsFloat(ACodigoCliente);
    campo("ORIGEM")->setAsString(AOrigem);
    // The insert must already be active, since this writes the customer's names into the new row.
    // It also picks the CPF or CNPJ caption before the form appears.
    DBE_CodigoExit();
    // The caller has fixed the customer, so it may not be changed here. FormShow locks these
    // controls only for a row in edit, and this one is being inserted.
    for (QWidget* w :
         {static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente)})
        w->setEnabled(false);
    Novo1->setEnabled(false);
    created();
    leDireitos();
    showModal();
    // A request left unsaved when the dialog ends is dropped, so the list's dataset does not stay
    // in the middle of an insert.
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

// ---- showing and closing ----

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // An empty person type changes nothing here, so captions already chosen by DBE_CodigoExit for
    // a new request survive.
    rotulosPorTipoPessoa(campo("TIPO_PESSOA")->asString());
    // An existing request keeps its customer, so the code, its search and the new-record controls
    // are locked. A row being inserted skips this block and leaves the code open unless
    // DadosCliente has locked it.
    if (MainTable->state() == platform::data::DatasetState::Edit) {
        for (QWidget* w : {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente),
                           static_cast<QWidget*>(B_Novo)})
            w->setEnabled(false);
        Novo1->setEnabled(false);
        platform::ui::setFocusIfCan(DBE_Situacao);
        // An approved request also loses the amount, the reason and both ways to save, the button
        // and the menu action, which leaves it for viewing only.
        if (campo("SITUACAO")->asString() == QLatin1String("A")) {
            for (QWidget* w : {static_cast<QWidget*>(DBE_LimiteSolicitado), static_cast<QWidget*>(DBM_Motivo),
                               static_cast<QWidget*>(B_Grava)})
                w->setEnabled(false);
            Grava1->setEnabled(false);
        }
    }
    abreSituacaoCliente();
    QPalette cor = DBE_Situacao->palette();
    // The colour depends on the displayed text, not on the SITUACAO code: exactly "Pendente" is
    // red and anything else dark blue. Rewording that text in the query would lose the red.
    cor.setColor(QPalette::Text,
                 campo("INFO_SITUACAO")->asString() == QLatin1String("Pendente") ? QColor(Qt::red) : QColor(0, 0, 128));
    DBE_Situacao->setPalette(cor);
    if (DBE_Codigo->isEnabled())
        platform::ui::setFocusIfCan(DBE_Codigo);
    // On a row that is only being browsed, this call reloads the customer's names and, in doing
    // so, moves the dataset into edit.
    if (MainTable->state() == platform::data::DatasetState::Browse)
        DBE_CodigoExit();
    ConfiguraMascaraValorSolicitado();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(bool& Fecha)
{
    TF_DetailGrid5::FormClose(Fecha);
    // When the base class keeps the form open, the locks must stay as they are for the row still
    // on screen.
    if (!Fecha)
        return;
    // Undoes the locks of both FormShow and DadosCliente. Without this, an approved request viewed
    // once would leave the amount and the save button disabled for the next one.
    for (QWidget* w : {static_cast<QWidget*>(DBE_Codigo), static_cast<QWidget*>(B_ProcuraCliente),
                       static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(DBE_LimiteSolicitado),
                       static_cast<QWidget*>(DBM_Motivo), static_cast<QWidget*>(B_Grava)})
        w->setEnabled(true);
    Novo1->setEnabled(true);
    Grava1->setEnabled(true);
    B_ProcuraCliente->setVisible(true);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado()
{
    // The format belongs to the field of the shared dataset, not to the box, and is applied again
    // at each showing.
    campo("VALOR_SOLICITADO")->setDisplayFormat(lit(kFormatoValor));
}

// ---- the customer ----

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick()
{
    if (DBE_Codigo->isEnabled())
        platform::ui::setFocusIfCan(DBE_Codigo);
    const QVariant escolhido = F_PesquisaGlobal5->Open(lit(sql::kPesquisaCliente), 1, 2, 3, pgWordSearch, QString());
    // Leaving the search without a choice keeps the current customer and does not put the dataset
    // into edit.
    if (!escolhido.isValid() || escolhido.isNull())
        return;
    if (!MainTable->isEditing())
        MainTable->edit();
    campo("CODIGO_CLIENTE")->setValue(escolhido);
    DBE_CodigoExit();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit()
{
    Query cliente(&Data_Base());
    cliente.setSqlText(lit(sql::kCliente));
    cliente.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    cliente.open();
    // Field values can be written only in an editing state, so a browsing row is moved to edit
    // before the loop below; an insert or edit in progress is left alone.
    if (MainTable->state() == platform::data::DatasetState::Browse)
        MainTable->edit();
    for (const char* nome : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"}) {
        // An unknown or empty code blanks the three boxes, so the previous customer's name is
        // never left beside a wrong code. Refusing such a code is left to B_GravaClick.
        if (cliente.isEmpty())
            campo(nome)->clear();
        else
            campo(nome)->setValue(cliente.fieldByName(lit(nome))->value());
    }
    rotulosPorTipoPessoa(cliente.isEmpty() ? QString()
                                           : cliente.fieldByName(QStringLiteral("TIPO_PESSOA"))->asString());
}

// Sets captions and tax number mask together: F takes the 11 digits of a CPF (3+3+3+2), J the 14
// of a CNPJ (2+3+3+4+2). Any other value, including the empty one passed for an unknown customer,
// leaves both as they were.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::rotulosPorTipoPessoa(const QString& tipo)
{
    if (tipo == QLatin1String("F")) {
        lblCGC->setText(QStringLiteral("CPF "));
        lblRazaoSocial->setText(QStringLiteral("Nome "));
        campo("CGC")->setEditMask(QStringLiteral("999.999.999-99;0;_"));
    } else if (tipo == QLatin1String("J")) {
        lblCGC->setText(QStringLiteral("CNPJ "));
        lblRazaoSocial->setText(QStringLiteral("Razão Social "));
        campo("CGC")->setEditMask(QStringLiteral("99.999.999/9999-99;0;_"));
    }
}

// ---- the credit situation ----

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::abreSituacaoCliente()
{
    // The query is closed first so that the next open runs with the new customer code instead of
    // keeping the previous customer's rows.
    Q_Situacao_Cliente->close();
    Q_Situacao_Cliente->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    // The amounts' format is set after the open: the boxes read the values once it is in place.
    Q_Situacao_Cliente->disableControls();
    // Controls are enabled again on failure too, before the error is passed on; otherwise the
    // labels would stay cut off from the query.
    try {
        Q_Situacao_Cliente->open();
    } catch (...) {
        Q_Situacao_Cliente->enableControls();
        throw;
    }
    Q_Situacao_Cliente->enableControls();
    // An empty result counts as no head office, and testing for it first avoids reading CGC_MATRIZ
    // without a row.
    const bool temMatriz =
        !Q_Situacao_Cliente->isEmpty() && !Q_Situacao_Cliente->fieldByName(QStringLiteral("CGC_MATRIZ"))->isNull();
    for (QWidget* w : colunaRede_)
        w->setVisible(temMatriz);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen()
{
    for (const auto& s : kSituacao) {
        Q_Situacao_Cliente->fieldByName(lit(s.cliente))->setDisplayFormat(lit(kFormatoSituacao));
        Q_Situacao_Cliente->fieldByName(lit(s.rede))->setDisplayFormat(lit(kFormatoSituacao));
    }
}

// ---- saving ----

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_GravaClick()
{
    // Pending exit handlers run first, because a shortcut can save while the cursor is still in a
    // box and the check below must see the final code.
    ExecutaOnExit();
    // A request names an existing customer.
    const QVariant nome = BuscaValor(QStringLiteral("TORVA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                     QStringLiteral("CODIGO_CLIENTE"), QString(), campo("CODIGO_CLIENTE")->value());
    if (!nome.isValid() || nome.isNull())
        platform::ui::refuse(QStringLiteral("Cliente não Cadastrado no Sistema!"), platform::ui::MsgKind::Warning,
                             DBE_Codigo->isEnabled() ? DBE_Codigo : nullptr);
    // Names RecordEditor explicitly, so a B_GravaClick defined in a class between it and this one
    // would not run.
    base::RecordEditor::B_GravaClick();
}
