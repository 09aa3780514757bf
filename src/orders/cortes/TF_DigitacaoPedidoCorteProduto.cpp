/*
 * Takes a quantity and a reason from the user and cuts that much from the item on which the order
 * editor stands. The form has no data of its own: FormShow and the click handler read the editor's
 * item query directly. The handler checks the input, works out the new quantity and the new cut
 * total, and gravaCorte writes both in one transaction before the form closes. The menu entry and
 * the Enter or Tab key end in the same button click, so there is a single path to the database.
 */
#include "orders/cortes/TF_DigitacaoPedidoCorteProduto.h"

#include "base/Componentes.h"
#include "base/TNumEdit.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "orders/Statements.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>

platform::ui::FormInstance<TF_DigitacaoPedidoCorteProduto> F_DigitacaoPedidoCorteProduto;

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

const char* const kQuantidade = R"(UPDATE /*PRG #8960*/ TORVA_VEN.ITEM_PEDIDO
   SET QUANTIDADE = :QUANTIDADE
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)";

// Written in replication mode: the cut is this unit's record, not the order's. What was already reclaimed
// stays counted, so only the new part of the cut becomes pending.
const char* const kCorte = R"(UPDATE /*PRG #8960*/ TORVA_VEN.ITEM_PEDIDO
   SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0),
       DATA_CORTE = SYSDATE,
       USUARIO_CORTE = USER,
       QUANTIDADE_CORTE = :QUANTIDADE_CORTE,
       JUSTIFICATIVA_CORTE = :JUSTIFICATIVA_CORTE,
       EXPEDIDO = :EXPEDIDO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)";

const QString kRpl = QStringLiteral("TORVA.PKG_RPL.");
constexpr int kMaxJustificativa = 100;

// Reads the editor's current row, so the editor must exist and must stay on the same item while
// this form is open.
platform::data::Query& itens() { return *F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido; }
platform::data::Field* item(const char* nome) { return itens().fieldByName(lit(nome)); }

// Weight items are cut in kilograms with 3 decimals, unit items in whole units.
bool porPeso()
{
    const QString tipo = item("TIPO_UNIDADE_MEDIDA")->asString();
    return tipo == u"P" || tipo == u"KG";
}

// The item's quantity, its cut total and the reason, as one unit of work.
void gravaCorte(const QVariant& sequencialItem, double quantidade, double corte, const QString& justificativa)
{
    platform::data::Session& s = Data_Base();
    platform::data::TransactionScope tx(s, platform::data::TransactionScope::Nested::TakeOver);
    // The order's quantity is written before replication mode is switched on; the cut columns are
    // written inside it.
    frame::execQuery(lit(kQuantidade), {{"QUANTIDADE", quantidade}, {"SEQUENCIAL_ITEM_PEDIDO", sequencialItem}});
    s.call(kRpl + QStringLiteral("ENABLE_REPLICATION_MODE"), std::vector<platform::data::CallArg>{});
    try {
        // The cut replaces the stored total, so the caller passes the sum of old and new cuts. An
        // item cut down to 0 gets EXPEDIDO 1, any other quantity gives 0.
        frame::execQuery(lit(kCorte), {{"QUANTIDADE_CORTE", corte},
                                       {"JUSTIFICATIVA_CORTE", justificativa},
                                       {"EXPEDIDO", quantidade == 0 ? 1 : 0},
                                       {"SEQUENCIAL_ITEM_PEDIDO", sequencialItem}});
    } catch (...) {
        // The mode must be switched off on failure too, or later statements of this session would
        // still run in it.
        s.call(kRpl + QStringLiteral("DISABLE_REPLICATION_MODE"), std::vector<platform::data::CallArg>{});
        throw;
    }
    s.call(kRpl + QStringLiteral("DISABLE_REPLICATION_MODE"), std::vector<platform::data::CallArg>{});
    // Reached only when both updates and the switch back succeeded, so a quantity is not lowered
    // without its cut record.
    tx.commit();
}

} // namespace

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
    createLayout();
}

void TF_DigitacaoPedidoCorteProduto::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoCorteProduto"));
    setWindowTitle(QStringLiteral("Cortar Produto do Pedido"));
    btnCortarProduto = base::addToolButton(Bar, QStringLiteral("btnCortarProduto"), QStringLiteral("&Cortar Produto"),
                                           QStringLiteral("Cortar Produto"), 100, 26);
    CortarProduto1 =
        base::addMenuItem(this, PopupMenu3, QStringLiteral("CortarProduto1"), QStringLiteral("Cortar Produto"));
    // Taken out and put back in front of Sair1, so that the exit entry comes after it.
    PopupMenu3->removeAction(CortarProduto1);
    PopupMenu3->insertAction(Sair1, CortarProduto1);
    const auto texto = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(lit(nome));
        return l;
    };
    lblProduto = texto("lblProduto");
    lblQuantidade = texto("lblQuantidade");
    lblValorUnitario = texto("lblValorUnitario");
    lblQuantidadeOriginal = texto("lblQuantidadeOriginal");
    lblQuantidadeCortada = texto("lblQuantidadeCortada");
    nedtQtdeCortar = new TNumEdit(this);
    nedtQtdeCortar->setObjectName(QStringLiteral("nedtQtdeCortar"));
    nedtQtdeCortar->setShowSeparator(true);
    mmJustificativa = new QPlainTextEdit(this);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    // The column holds 100 characters.
    connect(mmJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        if (mmJustificativa->toPlainText().size() > kMaxJustificativa) {
            // Replacing the text would fire textChanged again from inside its own handler; the
            // blocker stops that. The cursor then goes to the end, since setPlainText moves it to
            // the start.
            const QSignalBlocker umaVez(mmJustificativa);
            mmJustificativa->setPlainText(mmJustificativa->toPlainText().left(kMaxJustificativa));
            mmJustificativa->moveCursor(QTextCursor::End);
        }
    });
    mmJustificativa->setTabChangesFocus(true);
    mmJustificativa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // These are the two controls whose released keys can start the cut, see FormKeyUp.
    for (QWidget* w : {static_cast<QWidget*>(nedtQtdeCortar), static_cast<QWidget*>(mmJustificativa)})
        w->installEventFilter(this);

    using platform::ui::connectGuarded;
    connectGuarded(btnCortarProduto, &QToolButton::clicked, this, [this] { btnCortarProdutoClick(); });
    // Goes through the button, so the menu has the same effect and does nothing while the button
    // is disabled.
    connectGuarded(CortarProduto1, &QAction::triggered, this, [this] { btnCortarProduto->click(); });
}

void TF_DigitacaoPedidoCorteProduto::createLayout()
{
    Bar.buttons->removeWidget(btnCortarProduto);
    Bar.buttons->insertWidget(0, btnCortarProduto);
    auto* grade = new QGridLayout;
    grade->setContentsMargins(8, 8, 8, 8);
    const std::pair<const char*, QWidget*> linhas[] = {
        {"Produto", lblProduto},
        {"Quantidade", lblQuantidade},
        {"Valor Unitário", lblValorUnitario},
        {"Quantidade Original", lblQuantidadeOriginal},
        {"Quantidade Já Cortada", lblQuantidadeCortada},
        {"Quantidade à Cortar", nedtQtdeCortar},
        {"Justificativa", mmJustificativa},
    };
    int linha = 0;
    for (const auto& [titulo, controle] : linhas) {
        grade->addWidget(new QLabel(lit(titulo), this), linha, 0, Qt::AlignTop);
        grade->addWidget(controle, linha, 1);
        ++linha;
    }
    nedtQtdeCortar->setFixedWidth(120);
    mmJustificativa->setFixedHeight(70);
    FormLayout->addLayout(grade);
    FormLayout->addStretch(1);
    resize(460, 300);
}

void TF_DigitacaoPedidoCorteProduto::FormShow()
{
    TF_Single_Form5::FormShow();
    // The unit decides the display mask and, further down, the decimals that can be typed: 3 for a
    // weight item, none for a unit item.
    const bool peso = porPeso();
    const QString mascara = peso ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0");
    const QString unidade = QLatin1Char(' ') + item("DESC_UNIDADE")->asString();
    const auto quantidade = [&](QLabel* l, const char* campo) {
        l->setText(platform::data::formatFloat(mascara, item(campo)->asFloat()) + unidade);
    };
    lblProduto->setText(item("CODIGO_PRODUTO")->asString() + QStringLiteral(" - ") + item("NOME")->asString());
    quantidade(lblQuantidade, "QUANTIDADE");
    lblValorUnitario->setText(item("VALOR_UNITARIO")->displayText());
    quantidade(lblQuantidadeOriginal, "QUANTIDADE_ORIGINAL");
    quantidade(lblQuantidadeCortada, "QUANTIDADE_CORTE");
    nedtQtdeCortar->setDecimals(peso ? 3 : 0);
    // The amount starts empty at each showing, so a value from an earlier cut cannot be applied
    // again by a key press.
    nedtQtdeCortar->clear();
    nedtQtdeCortar->setFocus();
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick()
{
    const double cortar = nedtQtdeCortar->Value();
    // Nothing below handles a refused value, so the checks count on refuse() leaving the handler.
    if (cortar <= 0)
        platform::ui::refuse(QStringLiteral("A quantidade à cortar deve ser maior que zero!"), MsgKind::Information,
                             nedtQtdeCortar);
    // Blanks are trimmed for the test only; the text is saved as typed.
    const QString justificativa = mmJustificativa->toPlainText();
    if (justificativa.trimmed().isEmpty())
        platform::ui::refuse(QStringLiteral("A Justificativa deve ser preenchida!"), MsgKind::Information,
                             mmJustificativa);
    const double jaCortado = item("QUANTIDADE_CORTE")->asFloat();
    // Compared at the column's 4 decimals: 100.3 - 40.1 leaves 60.2 to cut, not 60.19999.
    const double restante = std::round((item("QUANTIDADE_ORIGINAL")->asFloat() - jaCortado) * 10000) / 10000;
    // The limit is what remains of the original quantity, not the item's present quantity. With
    // 100 ordered and 40 cut before, up to 60 can still be cut.
    if (std::round(cortar * 10000) / 10000 > restante)
        platform::ui::refuse(QStringLiteral("Operação não permitida! A Quantidade de Corte não pode ser maior que a "
                                            "Quantidade Original do item do pedido!"),
                             MsgKind::Warning);
    // Never below zero: the present quantity can be smaller than what the original still allows to
    // cut.
    const double quantidade = std::max(0.0, item("QUANTIDADE")->asFloat() - cortar);
    // With original 100, earlier cut 40 and quantity 60, cutting 25 stores quantity 35 and cut
    // total 65. If the write throws, close() is not reached and the form keeps what was typed.
    gravaCorte(item("SEQUENCIAL_ITEM_PEDIDO")->value(), quantidade, jaCortado + cortar, justificativa);
    close();
}

void TF_DigitacaoPedidoCorteProduto::FormKeyUp(int key)
{
    // The key counts only once both fields are filled, so Tab from the amount to a still empty
    // reason just moves the focus.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) && nedtQtdeCortar->Value() > 0
        && !mmJustificativa->toPlainText().trimmed().isEmpty())
        btnCortarProduto->click();
}

bool TF_DigitacaoPedidoCorteProduto::eventFilter(QObject* watched, QEvent* event)
{
    // The filter watches the whole application: only keys released in this form count, not those of a
    // window opened after it was closed.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // An event filter is called by Qt, which does not expect exceptions to pass through it;
        // the guard deals with them here.
        platform::ui::guard([&] { FormKeyUp(key); }, this);
    }
    // The key is not swallowed: the base class still sees the event and decides its result.
    return TF_Single_Form5::eventFilter(watched, event);
}

platform::data::StatementList orders::catalogue::TF_DigitacaoPedidoCorteProduto()
{
    // Both updates of gravaCorte, by the constants it runs.
    return {
        {"TF_DigitacaoPedidoCorteProduto.Quantidade", kQuantidade},
        {"TF_DigitacaoPedidoCorteProduto.Corte", kCorte},
    };
}
