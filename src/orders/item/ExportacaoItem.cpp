/*
 * Shows and keeps the export data of one order item: its drawback number and, for indirect
 * exports, the entry notes that cover the exported quantity. The owner first hands over the item
 * dataset, then asks for the configuration of the order's category, which decides whether the
 * notes are shown and loaded. The buttons save the item, pass the notes query to the note form and
 * reload the list, while the query's own events fill in and check each note. Before the order goes
 * on, the exported total is compared with the item's quantity in kilos. The item dataset and the
 * notes query are shared with the note form, so both sides work on the same current rows.
 */
#include "orders/item/ExportacaoItem.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/item/ExportacaoSql.h"
#include "orders/item/ItemControles.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "platform/ui/HandlerGuard.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace orders::item;
using namespace orders::item::sql;
using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

namespace {

QString campo(platform::data::Dataset* ds, const char* nome) { return ds->fieldByName(lit(nome))->asString(); }

} // namespace

ExportacaoItem::ExportacaoItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Exportacao"));
    // The layout places the widgets made here, so this call has to come first.
    createComponents();
    createLayout();
}

ExportacaoItem::~ExportacaoItem() = default;

void ExportacaoItem::createComponents()
{
    Q_ItemPedidoExportacao = new platform::data::Query(&Data_Base(), this);
    Q_ItemPedidoExportacao->setObjectName(QStringLiteral("Q_ItemPedidoExportacao"));
    Q_ItemPedidoExportacao->setSqlText(lit(kItemPedidoExportacao));
    Q_ItemPedidoExportacao->setCachedUpdates(true);
    // The update object holds one statement for each kind of change, as a list of lines. The link
    // to the query is made once all three are set.
    Upd_ItemPedidoExportacao.setInsertSql(lit(kExportacaoInsere).split(u'\n'));
    Upd_ItemPedidoExportacao.setModifySql(lit(kExportacaoAltera).split(u'\n'));
    Upd_ItemPedidoExportacao.setDeleteSql(lit(kExportacaoExclui).split(u'\n'));
    Q_ItemPedidoExportacao->setUpdateObject(&Upd_ItemPedidoExportacao);
    // The two handlers hang on the query and not on the buttons, so they also run for inserts and
    // posts made by the note form, which works on this same query.
    Q_ItemPedidoExportacao->afterInsert.add([this](platform::data::Dataset&) { Q_ItemPedidoExportacaoAfterInsert(); });
    Q_ItemPedidoExportacao->beforePost.add([this](platform::data::Dataset&) { Q_ItemPedidoExportacaoBeforePost(); });
    // The formats belong to the fields and are set again at each opening, since reabre closes and
    // opens the query after every button action.
    Q_ItemPedidoExportacao->afterOpen.add([](platform::data::Dataset& ds) {
        ds.fieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->setDisplayFormat(QStringLiteral("###,###0.000"));
        ds.fieldByName(QStringLiteral("QUANTIDADE"))->setDisplayFormat(QStringLiteral("###,###0.000"));
    });

    edtDrawnback = new platform::ui::DBEdit(this);
    edtDrawnback->setObjectName(QStringLiteral("edtDrawnback"));
    gbNotaReferenciada = new QGroupBox(QStringLiteral("Nota Entrada Referenciada (Exportação Indireta)"), this);
    gbNotaReferenciada->setObjectName(QStringLiteral("gbNotaReferenciada"));
    GridNotas = grade(gbNotaReferenciada, "GridNotas", Q_ItemPedidoExportacao,
                      {{"ESPECIE", "Espécie"},
                       {"SERIE", "Série"},
                       {"NOTA_ENTRADA", "Documento"},
                       {"FORNECEDOR", "Fornecedor"},
                       {"DATA_ENTRADA", "Emissão"},
                       {"QUANTIDADE", "Qtd. Compra"},
                       {"QUANTIDADE_EXPORTADA", "Qtd. Exportada"},
                       {"NUMERO_RE", "Nro. RE"}});
    // The footer adds up the exported quantities of the listed notes, which lets the user compare
    // the total with the item's quantity before the check does.
    GridNotas->addSummary({QStringLiteral("QUANTIDADE_EXPORTADA"), platform::ui::SummaryKind::Sum,
                           QStringLiteral(" ,0.000;- ,0.000"), QStringLiteral("QUANTIDADE_EXPORTADA")});
    Panel5expindireta = new QFrame(gbNotaReferenciada);
    Panel5expindireta->setObjectName(QStringLiteral("Panel5expindireta"));
    B_IncluiNota = botao(Panel5expindireta, "B_IncluiNota", "+", "Inclui Nota Referenciada");
    B_AlteraNota = botao(Panel5expindireta, "B_AlteraNota", "*", "Altera Nota Relacionada de exportação");
    B_ExcluiNota = botao(Panel5expindireta, "B_ExcluiNota", "-", "Exclui Nota Relacionada de Exportação");
    lblpesoexpr = new QLabel(this);
    lblpesoexpr->setObjectName(QStringLiteral("lblpesoexpr"));
    lblQuantExpt = new QLabel(this);
    lblQuantExpt->setObjectName(QStringLiteral("lblQuantExpt"));

    using platform::ui::connectGuarded;
    connectGuarded(B_IncluiNota, &QToolButton::clicked, this, [this] { B_IncluiNotaClick(); });
    connectGuarded(B_AlteraNota, &QToolButton::clicked, this, [this] { B_AlteraNotaClick(); });
    connectGuarded(B_ExcluiNota, &QToolButton::clicked, this, [this] { B_ExcluiNotaClick(); });
}

void ExportacaoItem::createLayout()
{
    auto* botoes = new QHBoxLayout(Panel5expindireta);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addStretch(1);
    botoes->addWidget(B_IncluiNota);
    botoes->addWidget(B_AlteraNota);
    botoes->addWidget(B_ExcluiNota);
    auto* notas = new QVBoxLayout(gbNotaReferenciada);
    notas->addWidget(Panel5expindireta);
    notas->addWidget(GridNotas, 1);
    auto* topo = new QFormLayout;
    topo->addRow(QStringLiteral("Drawnback"), edtDrawnback);
    auto* quantidade = new QHBoxLayout;
    quantidade->addWidget(lblpesoexpr);
    quantidade->addWidget(lblQuantExpt);
    quantidade->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(quantidade);
    // The notes group takes the spare height, as the grid does inside the group; the rows above
    // keep their natural size.
    layout->addWidget(gbNotaReferenciada, 1);
}

// Has to run before ConfiguraExportacao and before any button is used: Item and F_Exportacao are
// used elsewhere without a null test. The form receives the same query and item dataset as this
// widget, so what it inserts or posts passes through the handlers here.
void ExportacaoItem::ligaItem(platform::data::Dataset* item)
{
    Item = item;
    edtDrawnback->setDataSource(item, QStringLiteral("NUMERO_DRAWNBACK"));
    F_Exportacao = new TF_DigitacaoPedidoDetalheProdutoExportacao(Q_ItemPedidoExportacao, item, this);
}

// Works out whether the item has an export tab (aba) and whether the export is indirect
// (indireta), and opens the notes in the second case. A category with SUB_OPERACAO "EXP" and
// VENDA_EXPORTACAO_INDIRETA 1 sets both flags; "EXP" with 0 sets aba alone; another SUB_OPERACAO
// sets neither. The result is also kept, because validaQuantidadeExpIndireta reads it later.
ExportacaoItem::Configuracao ExportacaoItem::ConfiguraExportacao(const QVariant& sequencialCategoriaPedido)
{
    // Flags and group start from off, so a second call with another category keeps nothing of the
    // first.
    configuracao_ = {};
    gbNotaReferenciada->setVisible(false);
    if (ValorConfigTorva(QStringLiteral("UTILIZA_EXPORTACAO")).toInt() == 0) {
        auto categoria =
            frame::openQuery(lit(kCategoriaExportacao), {{"SEQUENCIAL_CATEGORIA_PEDIDO", sequencialCategoriaPedido}});
        configuracao_.aba = campo(categoria.get(), "SUB_OPERACAO") == u"EXP";
        if (configuracao_.aba
            && categoria->fieldByName(QStringLiteral("VENDA_EXPORTACAO_INDIRETA"))->asInteger() == 1) {
            configuracao_.indireta = true;
            gbNotaReferenciada->setVisible(true);
            reabre();
        }
    }
    return configuracao_;
}

// Reloads the notes of the current item. The key is read from Item at each call, so the list
// follows a changed row or a key given since the last opening.
void ExportacaoItem::reabre()
{
    Q_ItemPedidoExportacao->close();
    Q_ItemPedidoExportacao->paramByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        .setValue(Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value());
    Q_ItemPedidoExportacao->open();
}

// A note row carries the item's key, so pending changes of the item are saved before a note is
// touched. Nothing happens when the item is not being edited or no GravaItem callback was given.
void ExportacaoItem::gravaItemEmEdicao()
{
    if (Item->isEditing() && GravaItem)
        GravaItem();
}

// Weight of one piece in kilos. The item's PESO_MEDIO wins when the dataset has that field and it
// is not zero; otherwise the weight is looked up by item and product. No row found gives 0, which
// makes the quantity in kilos 0 as well.
double ExportacaoItem::pesoPorPeca()
{
    if (Item->findField(QStringLiteral("PESO_MEDIO"))) {
        const double medio = Item->fieldByName(QStringLiteral("PESO_MEDIO"))->asFloat();
        if (medio != 0)
            return medio;
    }
    auto q = frame::openQuery(
        lit(kPesoPeca),
        {{"SEQUENCIAL_ITEM_PEDIDO", Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value()},
         {"SEQUENCIAL_PRODUTO", Item->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value()}});
    return q->isEmpty() ? 0.0 : q->fieldByName(QStringLiteral("PESO"))->asFloat();
}

// Units come as pieces: QUANTIDADE_ITEM when the item row has it, else QUANTIDADE.
double ExportacaoItem::quantidadeQuilos()
{
    // Any unit other than "U" or "UN" is taken as already being in kilos and returned unconverted.
    if (campo(Item, "TIPO_UNIDADE_MEDIDA") != u"U" && campo(Item, "TIPO_UNIDADE_MEDIDA") != u"UN")
        return Item->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat();
    const char* pecas = Item->findField(QStringLiteral("QUANTIDADE_ITEM")) ? "QUANTIDADE_ITEM" : "QUANTIDADE";
    // For example, 10 pieces at 2.5 each give 25.
    return Item->fieldByName(lit(pecas))->asFloat() * pesoPorPeca();
}

void ExportacaoItem::AtualizaRotulos()
{
    const QString tipo = campo(Item, "TIPO_UNIDADE_MEDIDA");
    if (tipo != u"U" && tipo != u"UN") {
        lblpesoexpr->setText(QStringLiteral("Quilos"));
        lblQuantExpt->setText(platform::ui::floatToStr(Item->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat()));
        return;
    }
    const bool semPesoMedio = !Item->findField(QStringLiteral("PESO_MEDIO"))
                              || Item->fieldByName(QStringLiteral("PESO_MEDIO"))->asFloat() == 0;
    // Without an average weight the figure below depends on a lookup by the item's key, so the
    // item is saved first. The unit is then written as "U", also when it was "UN"; both take the
    // same path in this class.
    if (semPesoMedio && Item->isEditing() && GravaItem) {
        GravaItem();
        Item->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->setValue(QStringLiteral("U"));
    }
    lblpesoexpr->setText(QStringLiteral("Unidade"));
    lblQuantExpt->setText(platform::ui::floatToStr(quantidadeQuilos()));
}

// Stops the caller when the quantity on the notes differs from the item's quantity in kilos. It
// applies to indirect exports of orders still open, and relies on ConfiguraExportacao having run.
// With 10 pieces at 2.5 the item weighs 25: an EXPORTADO of 25 passes, while 24 brings the message
// with "menor" and the abort.
void ExportacaoItem::validaQuantidadeExpIndireta(bool pedidoFechado)
{
    if (!configuracao_.aba || !configuracao_.indireta || pedidoFechado)
        return;
    // Computed weights carry binary noise that no note can match.
    const double quantidade = std::round(quantidadeQuilos() * 1e6) / 1e6;
    auto q = frame::openQuery(
        lit(kExportado),
        {{"SEQUENCIAL_ITEM_PEDIDO", Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value()}});
    const double exportado = q->fieldByName(QStringLiteral("EXPORTADO"))->asFloat();
    // The comparison is exact and leans on the rounding above: 3 pieces at 0.1 come to
    // 0.30000000000000004 in binary, which becomes 0.3 and can equal a stored 0.3.
    if (exportado == quantidade)
        return;
    // Equal values have already returned, so one test is enough to choose the word.
    const QString comparacao = exportado > quantidade ? QStringLiteral("maior") : QStringLiteral("menor");
    platform::ui::messageBox(
        QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está ") + comparacao
            + QStringLiteral(" que a quantidade do item do Pedido! Quantidade exportada:")
            + platform::ui::floatToStr(exportado) + QStringLiteral(", Quantidade do pedido:")
            + platform::ui::floatToStr(quantidade) + QStringLiteral(".  Por Favor verifique!"),
        MsgKind::Error, MsgButtons::Ok);
    // The focus has to move before the throw, as nothing after it runs.
    if (FocaEditAposMensagem)
        FocaEditAposMensagem();
    // The user has already seen the message; the exception is there to keep the caller from
    // carrying on with its remaining steps.
    throw platform::Abort();
}

void ExportacaoItem::B_IncluiNotaClick()
{
    // The order matters: a failure thrown while saving the item leaves before a note is started.
    // The reload at the end replaces the edited rows with what the database holds.
    gravaItemEmEdicao();
    F_Exportacao->NovoRegistro(Q_ItemPedidoExportacao);
    reabre();
}

void ExportacaoItem::B_AlteraNotaClick()
{
    gravaItemEmEdicao();
    // With the list closed or empty there is no current note to change, so the form is not called;
    // the item is still saved and the list reloaded.
    if (Q_ItemPedidoExportacao->isActive() && !Q_ItemPedidoExportacao->isEmpty())
        F_Exportacao->AlteraRegistro(Q_ItemPedidoExportacao);
    reabre();
}

void ExportacaoItem::B_ExcluiNotaClick()
{
    gravaItemEmEdicao();
    // The same guard as for a change: without a current note there is nothing to delete.
    if (Q_ItemPedidoExportacao->isActive() && !Q_ItemPedidoExportacao->isEmpty())
        F_Exportacao->ExcluiRegistro(Q_ItemPedidoExportacao);
    reabre();
}

// Gives a new note its own key, the item's key and the product's material as soon as the row is
// inserted, so the form does not have to supply them.
void ExportacaoItem::Q_ItemPedidoExportacaoAfterInsert()
{
    platform::data::Query& q = *Q_ItemPedidoExportacao;
    q.fieldByName(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"))
        ->setValue(ProximoSequencial(QStringLiteral("torva_Ven.sq_item_pedido_exportacao")));
    q.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
        ->setValue(Item->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value());
    auto material =
        frame::openQuery(lit(kMaterialProduto),
                         {{"SEQUENCIAL_PRODUTO", Item->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value()}});
    // A product without a row in the lookup leaves the note's material unset, and the insert goes
    // on.
    if (!material->isEmpty())
        q.fieldByName(QStringLiteral("CODIGO_MATERIAL"))
            ->setValue(material->fieldByName(QStringLiteral("CODIGO_MATERIAL"))->value());
}

// Checks a note before it is posted, whether new or changed. Each refusal passes the form's edit
// that holds the wrong value, so F_Exportacao must already exist.
void ExportacaoItem::Q_ItemPedidoExportacaoBeforePost()
{
    platform::data::Query& q = *Q_ItemPedidoExportacao;
    // Trimmed first, so a number made of spaces counts as missing.
    if (q.fieldByName(QStringLiteral("NUMERO_RE"))->asString().trimmed().isEmpty())
        platform::ui::refuse(QStringLiteral("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! "
                                            "Por favor verifique!"),
                             MsgKind::Error, F_Exportacao->edtNumeroRE);
    // Zero is refused along with negative values; 0.001 is accepted.
    if (q.fieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->asFloat() <= 0)
        platform::ui::refuse(
            QStringLiteral("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"),
            MsgKind::Error, F_Exportacao->edtQuantidadeExportada);
}

// Pairs each statement of this widget, and two of its note form, with a readable name. A statement
// added to the code above needs its own entry here to appear in the list. The function has the
// same name as the class but lives in orders::catalogue, hence the full qualification.
platform::data::StatementList orders::catalogue::ExportacaoItem()
{
    using platform::data::Runs;
    return {
        {"ExportacaoItem.Q_ItemPedidoExportacao", kItemPedidoExportacao, Runs::EveryOpening},
        {"ExportacaoItem.Upd_ItemPedidoExportacao (insert)", kExportacaoInsere},
        {"ExportacaoItem.Upd_ItemPedidoExportacao (modify)", kExportacaoAltera},
        {"ExportacaoItem.Upd_ItemPedidoExportacao (delete)", kExportacaoExclui},
        {"ExportacaoItem.CategoriaExportacao", kCategoriaExportacao, Runs::EveryOpening},
        {"ExportacaoItem.MaterialProduto", kMaterialProduto},
        {"ExportacaoItem.PesoPeca", kPesoPeca},
        {"ExportacaoItem.Exportado", kExportado},
        {"TF_DigitacaoPedidoDetalheProdutoExportacao.PesquisaNotaEntrada", kPesquisaNotaEntrada},
        {"TF_DigitacaoPedidoDetalheProdutoExportacao.NotaEntrada", kNotaEntrada},
    };
}
