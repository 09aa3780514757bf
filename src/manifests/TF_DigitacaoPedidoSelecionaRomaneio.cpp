/*
 * Lets the user pick a manifest by number, typed or found through the global search, and hands it
 * to the dialog in destino. The same query text feeds the search and the check on OK, so a typed
 * number passes only if it meets the conditions of the search list. The outcome leaves in two
 * ways: destino receives the number, and cancela turns false once OK has accepted it. An opener
 * that wants the sales-team filter has to set vFiltroDigitacaoPedido after FormCreate, which
 * resets it to the region filter.
 */
#include "manifests/TF_DigitacaoPedidoSelecionaRomaneio.h"
#include "manifests/Statements.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TNumEdit.h"
#include "frame/TempQuery.h"
#include "manifests/TF_AdicionaPedidoRomaneioBase.h"
#include "platform/Lit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_DigitacaoPedidoSelecionaRomaneio> F_DigitacaoPedidoSelecionaRomaneio;

namespace {

using platform::lit;

// Unsealed manifests of the last 90 days whose creator belongs to their sales region, of a region the
// current user belongs to.
const char* const kRomaneiosRegiao =
    R"( select /*PRG# 0274*/ distinct r.sequencial_romaneio "Romaneio", r.data "Data", re.nome "Região de Venda"
    from torva_ven.romaneio r, torva_fin.regiao_venda re, torva_fin.regiao_usuario ru
   where r.sequencial_regiao_venda  = re.sequencial_regiao_venda
     and re.sequencial_regiao_venda = ru.sequencial_regiao_venda
     and r.numero_lacre             is null
     and r.usuario_visto            = ru.usuario
     and r.data                     >= trunc(sysdate)-90
     and exists (select 1 from torva_fin.regiao_usuario eu
                  where eu.sequencial_regiao_venda = r.sequencial_regiao_venda
                    and eu.usuario = user) )";

// The same for manifests holding an order of a sales team of the creator and of the current user; the
// user's teams lead, so the orders are read by their team (DISTINCT drops the repeats).
const char* const kRomaneiosEquipe =
    R"( select /*PRG# 0274*/ distinct r.sequencial_romaneio "Romaneio", r.data "Data", eqp.descricao "Equipe de Venda"
    from torva_ven.equipe_venda_usuario eu, torva_ven.pedido p, torva_ven.romaneio r, torva_ven.equipe_venda eqp,
         torva_ven.equipe_venda_usuario eqp_u
   where eu.username           = user
     and p.id_equipe_venda     = eu.id_equipe_venda
     and r.sequencial_romaneio = p.sequencial_romaneio
     and p.id_equipe_venda     = eqp_u.id_equipe_venda
     and eqp.id_equipe_venda   = eqp_u.id_equipe_venda
     and r.usuario_visto       = eqp_u.username
     and r.numero_lacre        is null
     and r.data                >= trunc(sysdate)-90 )";

} // namespace

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
    createLayout();
}

void TF_DigitacaoPedidoSelecionaRomaneio::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoSelecionaRomaneio"));
    setWindowTitle(QStringLiteral("Selecione o Romaneio"));
    // The inherited exit button becomes the OK button here, which is why B_SairClick accepts the
    // number instead of just leaving, and why cancelling needs a button of its own.
    B_Sair->setText(QStringLiteral("&Ok"));
    Sair1->setText(QStringLiteral("C&onfirma"));
    // Return is the main key and Enter the one on the numeric keypad; both are bound so that
    // either confirms a typed number.
    Sair1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    SpeedButton3 = base::addToolButton(Bar, QStringLiteral("SpeedButton3"), QStringLiteral("&Cancel"),
                                       QStringLiteral("Sair do programa"), 70, 26);
    Label1 = new QLabel(QStringLiteral("Romaneio"), this);
    NumEdit1 = new TNumEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // Manifest numbers are whole; B_SairClick relies on this when it casts the value to an
    // integer.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    platform::ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    platform::ui::connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

void TF_DigitacaoPedidoSelecionaRomaneio::createLayout()
{
    auto* linha = new QHBoxLayout;
    linha->addWidget(Label1);
    linha->addWidget(NumEdit1);
    linha->addWidget(SpeedButton1);
    FormLayout->addLayout(linha);
    FormLayout->addStretch();
}

void TF_DigitacaoPedidoSelecionaRomaneio::FormCreate()
{
    TF_Single_Form5::FormCreate();
    vFiltroDigitacaoPedido = QStringLiteral("R");
}

// Until OK accepts a manifest, closing counts as cancelling.
void TF_DigitacaoPedidoSelecionaRomaneio::FormShow()
{
    TF_Single_Form5::FormShow();
    cancela = true;
}

// Only an exact "R" selects the region text. Anything else, an empty filter or a lowercase "r"
// included, falls to the sales-team text.
QString TF_DigitacaoPedidoSelecionaRomaneio::sqlRomaneios(const QString& filtro)
{
    return lit(filtro == QLatin1String("R") ? kRomaneiosRegiao : kRomaneiosEquipe);
}

// Fills the number field from the search list and accepts nothing by itself: the chosen number
// still goes through the check in B_SairClick, like a typed one.
void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click()
{
    NumEdit1->setFocus();
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sqlRomaneios(vFiltroDigitacaoPedido), 1, 2, 3, pgWordSearch, QString());
    // When the search gives back no value, the number already in the field is kept.
    if (escolhido.isValid() && !escolhido.isNull())
        NumEdit1->setValue(escolhido.toDouble());
}

// Accepts the number in the field. It runs the list query narrowed to that number, and only a row
// found leads on to filling destino, clearing cancela and closing, in that order.
void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick()
{
    const double numero = NumEdit1->Value();
    // The extra condition can simply be appended because both texts end inside their WHERE clause
    // and both call the manifest table r. A GROUP BY or ORDER BY added at the end of either text
    // would break this.
    const QStringList sql = (sqlRomaneios(vFiltroDigitacaoPedido)
                             + QStringLiteral("\n     and r.sequencial_romaneio = :sequencial_romaneio"))
                                .split(u'\n');
    auto q = frame::tempQuery(sql);
    q->paramByName(QStringLiteral("sequencial_romaneio")).setAsFloat(numero);
    q->open();
    // There is no return after the refusal, so the check depends on refuse leaving the handler by
    // itself; otherwise the lines below would hand over the rejected number.
    if (q->isEmpty())
        platform::ui::refuse(QStringLiteral("Atenção! Romaneio não encontrado."), platform::ui::MsgKind::Information,
                             NumEdit1);
    // With no receiver set, the form still closes as accepted, but the number is handed to nobody.
    if (destino) {
        // The cast to an integer keeps all the digits: 1234567 gives "1234567", whereas
        // QString::number on the double itself would give "1.23457e+06".
        destino->sequencial_romaneio = QString::number(qint64(numero));
        destino->existe_romaneio = true;
    }
    cancela = false;
    close();
}

void TF_DigitacaoPedidoSelecionaRomaneio::Sair1Click() { B_SairClick(); }

// Leaves without touching destino, so the receiver keeps whatever manifest it had before the
// picker opened.
void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click()
{
    cancela = true;
    close();
}

// Lists the four texts this form can run: each filter as the search uses it and again with the
// number condition of B_SairClick.
platform::data::StatementList manifests::catalogue::TF_DigitacaoPedidoSelecionaRomaneio()
{
    // This repeats the condition appended in B_SairClick, so a change there has to be made here
    // too, or the catalogue will list a text the form no longer runs.
    const QString porNumero = QStringLiteral("\n     and r.sequencial_romaneio = :sequencial_romaneio");
    return {
        {"TF_DigitacaoPedidoSelecionaRomaneio.SpeedButton1Click (by region)", kRomaneiosRegiao},
        {"TF_DigitacaoPedidoSelecionaRomaneio.SpeedButton1Click (by team)", kRomaneiosEquipe},
        {"TF_DigitacaoPedidoSelecionaRomaneio.B_SairClick (by region)", lit(kRomaneiosRegiao) + porNumero},
        {"TF_DigitacaoPedidoSelecionaRomaneio.B_SairClick (by team)", lit(kRomaneiosEquipe) + porNumero},
    };
}
