/*
 * Shows the stores of the customer's chain, ticks those that already have a distribution column,
 * and saves the changed ticks. FormShow loads the list for the order current in F_DigitacaoPedido
 * and takes the starting count from it. Each posted tick passes the beforePost hook, which adjusts
 * qtdeAdicionada and refuses a blocked store or one too many; nothing is written to the database
 * at that stage. B_AdicionarClick then has GravaLojasDistribuicao compare SELECIONADO with
 * OLD_SELECAO row by row and carry only the differences into the distribution, in one transaction.
 */
#include "orders/editor/TF_DigitacaoPedidoDetalhesRedeLojas.h"

#include "base/Componentes.h"
#include "frame/Globals.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheDistribuicaoSql.h"
#include "orders/editor/DistribuicaoRede.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QBoxLayout>
#include <QFrame>
#include <QToolButton>

#include <set>

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// The chain's stores, joined to the order's destination columns (the column lookup goes in between).
const char* const kRedesLojasInicio =
    R"(SELECT TMP.*, DECODE(TMP.SITUACAO_CLIENTE, 'B', 'Bloqueado', 'Desbloqueado') DESCRICAO_SIT_CLIENTE
  FROM (SELECT DECODE(LC.COLUNA, NULL, 0, 1) SELECIONADO,
               DECODE(LC.COLUNA, NULL, 0, 1) OLD_SELECAO,
               COUNT(LC.COLUNA) OVER () QTDE_ADICIONADA,
               LC.COLUNA, CL.CODIGO_CLIENTE, CL.CGC, CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL,
               NVL((SELECT H.TIPO
                      FROM TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                     WHERE H.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
                       AND H.ID_HISTORICO_BLOQUEIO =
                           (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO)
                              FROM TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2
                             WHERE H2.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
                               AND H2.DATA = (SELECT MAX(H3.DATA)
                                                FROM TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3
                                               WHERE H3.CODIGO_CLIENTE = CL.CODIGO_CLIENTE))), 'D') SITUACAO_CLIENTE
          FROM TORVA_VEN.PEDIDO P
         INNER JOIN TORVA_FIN.CLIENTE CLM ON CLM.CODIGO_CLIENTE = P.CODIGO_CLIENTE
         INNER JOIN TORVA_FIN.CLIENTE CL ON CL.CGC_MATRIZ = NVL(CLM.CGC_MATRIZ, CLM.CGC)
          LEFT JOIN ()";
// Stores without a column sort as 9999, so they follow the ticked ones and are ordered by
// RAZAO_SOCIAL. Newly ticked stores are handed their columns in this same order.
const char* const kRedesLojasFim = R"() LC ON LC.CODIGO_CLIENTE = CL.CODIGO_CLIENTE
         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) TMP
 ORDER BY NVL(TMP.COLUNA, 9999), TMP.RAZAO_SOCIAL, TMP.CODIGO_CLIENTE)";

// Puts the column lookup between the two halves as the subquery LC, which must supply COLUNA and
// CODIGO_CLIENTE. SELECIONADO and OLD_SELECAO start from the same expression, so any later
// difference is the user's doing. COUNT skips nulls and covers the whole result: with 120 stores
// and 8 columns in use, each row carries 8. The blocking state is the history entry with the
// latest date and, within that date, the highest ID; a store with no history counts as 'D'. A
// customer without CGC_MATRIZ is taken as the head office itself, through its own CGC.
QString redesLojas() { return lit(kRedesLojasInicio) + lit(orders::editor::kLocalizaColuna) + lit(kRedesLojasFim); }

} // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::createComponents()
{
    using platform::ui::GridColumn;
    setObjectName(QStringLiteral("F_DigitacaoPedidoDetalhesRedeLojas"));
    setWindowTitle(QStringLiteral("Redes Lojas"));
    separador_ = base::addSeparator(Bar, QStringLiteral("Separador"));
    B_Adicionar = base::addToolButton(Bar, QStringLiteral("B_Adicionar"), QStringLiteral("&Confirmar"),
                                      QStringLiteral("Adicionar Lojas Selecionadas"), 70, 26);
    Q_RedesLojas = new platform::data::Query(&Data_Base(), this);
    Q_RedesLojas->setObjectName(QStringLiteral("Q_RedesLojas"));
    Q_RedesLojas->setSqlText(redesLojas());
    // Cached updates let a tick be posted without touching a table. The posted values stay in the
    // dataset, where GravaLojasDistribuicao reads them back.
    Q_RedesLojas->setCachedUpdates(true);
    Q_RedesLojas->setUpdateObject(&UPD_RedesLojas);
    Q_RedesLojas->beforePost.add(
        [this](platform::data::Dataset& ds) { cxGridRedesLojasDBTVSELECIONADOPropertiesChange(ds); });

    cxGridRedesLojas = new platform::ui::DataGrid(this);
    cxGridRedesLojas->setObjectName(QStringLiteral("cxGridRedesLojas"));
    cxGridRedesLojas->setDataset(Q_RedesLojas);
    cxGridRedesLojas->setReadOnly(false);
    GridColumn tick(QStringLiteral("SELECIONADO"));
    tick.caption = QStringLiteral(" ");
    tick.tick = true;
    tick.readOnly = false;
    cxGridRedesLojas->addColumn(tick);
    const auto coluna = [this](const char* campo, const char* titulo) {
        GridColumn c(lit(campo));
        c.caption = lit(titulo);
        cxGridRedesLojas->addColumn(c);
    };
    coluna("OLD_SELECAO", "OLD_SELECAO");
    coluna("COLUNA", "COLUNA");
    coluna("CODIGO_CLIENTE", "Código");
    coluna("CGC", "CNPJ");
    coluna("NOME_FANTAZIA", "Fantasia");
    coluna("RAZAO_SOCIAL", "Razão Social");
    coluna("SITUACAO_CLIENTE", "SITUACAO_CLIENTE");
    coluna("DESCRICAO_SIT_CLIENTE", "Situação");
    // These fields are there for the code. It reads them from the dataset, so hiding their grid
    // columns does not affect the checks.
    for (const char* oculta : {"OLD_SELECAO", "COLUNA", "SITUACAO_CLIENTE"})
        cxGridRedesLojas->setColumnVisible(lit(oculta), false);
    cxGridRedesLojas->setColumnsFitWidth(true);
    cxGridRedesLojas->onCustomDraw = [this](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        cxGridRedesLojasDBTVCustomDrawCell(cell, style);
    };
    FormLayout->addWidget(cxGridRedesLojas, 1);
    resize(760, 420);
    platform::ui::connectGuarded(B_Adicionar, &QToolButton::clicked, this, [this] { B_AdicionarClick(); });
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow()
{
    TF_Single_Form5::FormShow();
    // All three are taken out before any is put back, so that positions 0, 1 and 2 give separator,
    // confirm, exit whatever the base form's order was.
    Bar.buttons->removeWidget(B_Adicionar);
    Bar.buttons->removeWidget(B_Sair);
    Bar.buttons->removeWidget(separador_);
    Bar.buttons->insertWidget(0, separador_);
    Bar.buttons->insertWidget(1, B_Adicionar);
    Bar.buttons->insertWidget(2, B_Sair);
    Q_RedesLojas->close();
    // Takes the order from the editor's current record, so F_DigitacaoPedido must exist and stand
    // on that order. The parameter keeps the key, and the save reads it from there.
    Q_RedesLojas->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(F_DigitacaoPedido->MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    Q_RedesLojas->open();
    // The total is repeated on every row, so whichever row is current after opening will do.
    qtdeAdicionada = int(Q_RedesLojas->fieldByName(QStringLiteral("QTDE_ADICIONADA"))->asInteger());
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(
    platform::data::Dataset& DataSet)
{
    platform::data::Field* tick = DataSet.fieldByName(QStringLiteral("SELECIONADO"));
    if (tick->asInteger() == 0) {
        --qtdeAdicionada;
        return;
    }
    // The blocked state is tested first, so a blocked store gets that message even when the limit
    // is reached as well. With kColunas - 1 stores ticked one more is accepted; with kColunas it
    // is refused.
    QString recusa;
    if (DataSet.fieldByName(QStringLiteral("SITUACAO_CLIENTE"))->asString() == u"B")
        recusa = QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
    else if (qtdeAdicionada + 1 > orders::distribuicao::kColunas)
        recusa =
            QStringLiteral("ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
    if (recusa.isEmpty()) {
        ++qtdeAdicionada;
        return;
    }
    platform::ui::messageBox(recusa, MsgKind::Error, MsgButtons::Ok);
    // The refused row is not aborted: the hook returns normally and the post goes on with 0. The
    // count was not raised, so it needs no correction.
    tick->setValue(0);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(const platform::ui::CellInfo& cell,
                                                                             platform::ui::CellStyle& style)
{
    // Uses the row being painted, not the dataset's current record, which would colour the whole
    // grid by one store. There is no test of the column, so a blocked store is red in all its
    // cells.
    const QVariant situacao =
        Q_RedesLojas->valueAt(cell.row, Q_RedesLojas->fieldByName(QStringLiteral("SITUACAO_CLIENTE"))->index());
    style.text = situacao.toString() == u"B" ? QColor(Qt::red) : QColor(Qt::black);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick()
{
    // A tick still being edited must be posted first, so that it is checked and counted before the
    // save. If it is refused here, the message appears and the save continues without that store.
    if (Q_RedesLojas->isEditing())
        Q_RedesLojas->post();
    GravaLojasDistribuicao();
    close();
}

// Unticked stores free their columns first (quantities too: they would reappear under the next store given
// the column); each newly ticked store then takes the lowest free column. All of it or nothing.
void TF_DigitacaoPedidoDetalhesRedeLojas::GravaLojasDistribuicao()
{
    namespace dist = orders::distribuicao;
    const QVariant pedido = Q_RedesLojas->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value();
    platform::data::TransactionScope tx(Data_Base());
    // With nothing ticked there is no column to assign, so the lines are removed and the method
    // ends before any destination is looked at.
    if (qtdeAdicionada == 0) {
        dist::excluiLinhas(pedido);
        tx.commit();
        return;
    }
    dist::geraLinhas(pedido);
    const auto valor = [this](const char* campo) { return Q_RedesLojas->fieldByName(lit(campo))->value(); };
    QVariantList novas;
    for (Q_RedesLojas->first(); !Q_RedesLojas->eof(); Q_RedesLojas->next()) {
        // Only a changed tick leads to work. A store that was ticked and still is matches neither
        // branch and keeps its column and quantities.
        const int selecionado = valor("SELECIONADO").toInt();
        const int antes = valor("OLD_SELECAO").toInt();
        if (antes == 0 && selecionado == 1) {
            novas << valor("CODIGO_CLIENTE");
        } else if (antes == 1 && selecionado == 0) {
            // The destinations are searched by customer code, compared as numbers so that the type
            // held in each variant does not matter. The search does not stop at the first match,
            // so each column holding this store is emptied.
            for (const auto& [n, codigo] : dist::destinos(pedido))
                if (codigo.toDouble() == valor("CODIGO_CLIENTE").toDouble())
                    dist::defineDestino(pedido, n, QVariant(), true);
        }
    }
    // Read again after the loop above, so that the columns just freed can be given out. Every
    // number returned here is treated as taken.
    std::set<int> usadas;
    for (const auto& destino : dist::destinos(pedido))
        usadas.insert(destino.first);
    // With columns 1, 2 and 4 in use, two new stores get 3 and then 5. The search need not restart
    // at 1, since all lower numbers are taken by then. It has no upper bound of its own and relies
    // on the limit checked when a tick is posted.
    int n = 1;
    for (const QVariant& codigo : novas) {
        while (usadas.count(n))
            ++n;
        dist::defineDestino(pedido, n, codigo, true);
        usadas.insert(n);
    }
    tx.commit();
}

// Lists the assembled text, lookup included, exactly as the query receives it.
platform::data::StatementList orders::catalogue::TF_DigitacaoPedidoDetalhesRedeLojas()
{
    return {{"TF_DigitacaoPedidoDetalhesRedeLojas.Q_RedesLojas", redesLojas(), platform::data::Runs::EveryOpening}};
}
