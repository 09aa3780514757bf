// Adding orders to the load and taking them off: the checks before an order goes on, the attach and
// detach blocks, and the renumbering of the loading positions.
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/MontagemCargaBlocos.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using platform::data::Bookmark;
using platform::data::Dataset;
using platform::ui::DataGrid;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

namespace {

const QString kAtencao = QStringLiteral(".:: ATENÇÃO ::.");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kCtrl = QStringLiteral(
    "Caso deseje selecionar vários pedidos, mantenha a tecla \"Ctrl\" pressionada e clique nos pedidos desejados.");

// The customers of the available orders of a delivery sector and city.
const char* const kClientesSetor = R"(SELECT DISTINCT P.CODIGO_CLIENTE, C.RAZAO_SOCIAL
  FROM TORVA_VEN.PEDIDO P, TORVA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA AND C.CODIGO_CIDADE = :ID_CIDADE
   AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.SITUACAO = 'A'
 ORDER BY P.CODIGO_CLIENTE)";

// /*REENTREGA*/ leaves the re-deliveries out where the screen has them.
const char* const kExcluiReentregas = "AND NVL(P.REENTREGA, 0) = 0";
// An order counts as expedited once one of its lines has a lot row. Both markers must be replaced
// before the query runs: PEDIDOS by one placeholder per order, REENTREGA by the clause above or by
// nothing.
const char* const kExpedidos = R"(SELECT /*PRG #4712*/ P.NUMERO_PEDIDO
  FROM TORVA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO IN (/*PEDIDOS*/)
   /*REENTREGA*/
   AND EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PEDIDO I, TORVA_VEN.ITEM_PEDIDO_LOTE L
                WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                  AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)
 GROUP BY P.NUMERO_PEDIDO
 ORDER BY P.NUMERO_PEDIDO)";

// A key read from a list row: its text as a number, 0 when it is not one.
QVariant numero(const Dataset& ds, const char* campo)
{
    bool ok = false;
    QString texto = ds.fieldByName(QString::fromUtf8(campo))->asString();
    // Dots go as thousands separators and the comma becomes the decimal point, so "1.234,5" gives
    // 1234.5. The field text must not use a dot as decimal mark: "12.5" would be read as 125.
    texto.remove(u'.').replace(u',', u'.');
    const double v = texto.toDouble(&ok);
    return QVariant(ok ? v : 0.0);
}

QString texto(const Dataset& ds, const char* campo) { return ds.fieldByName(QString::fromUtf8(campo))->asString(); }

// Only shows the message with the Ctrl hint below it. The callers raise Abort themselves
// afterwards, which keeps the rest of the click from running.
void nadaSelecionado(const QString& primeira, const QString& titulo, MsgKind tipo)
{
    platform::ui::messageBox(primeira + QStringLiteral("\r") + kCtrl, tipo, MsgButtons::Ok, titulo);
}

} // namespace

// Callers read usuarioInclusaoRomaneio and dataInclusaoRomaneio right after this check to stamp
// the order, so no check of another customer may come between the two.
bool TF_Romaneio_Detalhe_Pedido_Romaneio::validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa)
{
    return orders::validaClienteInadimplenteRomaneio(codigoCliente, codigoEmpresa, usuarioInclusaoRomaneio,
                                                     dataInclusaoRomaneio, this);
}

// The page in front decides what is added: the sector page adds whole groups of a sector and city,
// the other one adds single orders from one of three grids. Refusals gather in recusados while the
// work runs and are shown at the end, so the list and its label are emptied first, or they would
// still name the refusals of the previous click.
void TF_Romaneio_Detalhe_Pedido_Romaneio::b_adicionaClick()
{
    ValidaAlteracaoCarga();
    LimpaClausulaIn(99);
    recusados.clear();
    LabelRecusados->clear();
    if (PageControl1->currentWidget() == TabSetorEntrega) {
        if (View_PedidosDisponiveis->selectedBookmarks().isEmpty()) {
            nadaSelecionado(QStringLiteral("Selecione pelo menos 1 Pedido Disponível!"), kAtencao, MsgKind::Warning);
            PageControl1->setCurrentWidget(TabSetorEntrega);
            View_PedidosDisponiveis->setFocus();
            throw platform::Abort();
        }
        adicionaSetores();
    } else {
        const bool reentrega = PageControl2->currentWidget() == TabReentregas;
        const bool disponiveis = PageControl2->currentWidget() == TabDisponiveis;
        // Re-deliveries are tested first, then available orders; whatever other page is in front
        // means the assembled orders.
        DataGrid* grid = reentrega ? View_Reentregas : disponiveis ? View_Disponiveis : View_PedidosMontados;
        if (grid->selectedBookmarks().isEmpty()) {
            nadaSelecionado(
                disponiveis ? QStringLiteral("Selecione pelo menos 1 Pedido Disponível para ser adicionado a carga!")
                            : QStringLiteral("Selecione pelo menos 1 Pedido Montado para ser adicionado a carga!"),
                kAtencao, MsgKind::Warning);
            PageControl2->setCurrentWidget(reentrega ? TabReentregas : disponiveis ? TabDisponiveis : TabMontados);
            grid->setFocus();
            // The exception leaves the handler before an order is attached.
            throw platform::Abort();
        }
        adicionaPedidos(grid, reentrega);
    }
    // A refusal does not stop the other rows, so the label tells which ones were left out of an
    // addition that otherwise went through.
    if (!recusados.isEmpty())
        LabelRecusados->setText(QStringLiteral("Não incluídos: ") + recusados.join(QStringLiteral("; ")));
}

// Attaches the selected orders one at a time, each in its own transaction, so an error on the
// third order leaves the first two attached. A refused order is deselected and noted in recusados.
// Attached rows stay in the list until mostraIncluidos removes them, so the loop does not delete
// rows from the dataset it is walking.
void TF_Romaneio_Detalhe_Pedido_Romaneio::adicionaPedidos(DataGrid* grid, bool reentrega, bool verificaProducao)
{
    Dataset& ds = *grid->dataset();
    const QVariant romaneio = romaneioCarga();
    const bool encomenda =
        Registro.Q_Empresa->fieldByName(QStringLiteral("UTILIZA_PRODUCAO_ENCOMENDA"))->asInteger() == 1;
    QList<Bookmark> incluidos;
    QVariant ultimo;
    for (const Bookmark& bm : grid->selectedBookmarks()) {
        // A bookmark can outlive its row; moving to it would not give a selected order.
        if (!ds.bookmarkValid(bm))
            continue;
        ds.gotoBookmark(bm);
        const QVariant pedido = numero(ds, "SEQUENCIAL_PEDIDO");
        const QString producao = texto(ds, "SITUACAO_PRODUCAO");
        // Four things must hold to refuse the order: the caller asks for the check, the company
        // has UTILIZA_PRODUCAO_ENCOMENDA set to 1, the production state is filled in, and it is
        // neither "ES" nor "FI". An order with an empty state passes.
        if (verificaProducao && !producao.isEmpty() && encomenda && producao != QLatin1String("ES")
            && producao != QLatin1String("FI")) {
            platform::ui::messageBox(QStringLiteral("Atenção! Pedido ") + texto(ds, "SEQUENCIAL_PEDIDO")
                                         + QStringLiteral(" está em produção! É necessário fazer a Liberação para "
                                                          "Expedição antes de incluir no Romaneio."),
                                     MsgKind::Information, MsgButtons::Ok);
            grid->deselectRow(ds.currentRow());
            recusados << texto(ds, "NUMERO_PEDIDO") + QStringLiteral(": em produção");
            continue;
        }
        if (!validaClienteInadimplenteRomaneio(numero(ds, "CODIGO_CLIENTE").toDouble(), empresa().toDouble())) {
            // The deselection works on the current row, so the cursor is put back on this order in
            // case the check moved it.
            ds.gotoBookmark(bm);
            grid->deselectRow(ds.currentRow());
            recusados << texto(ds, "NUMERO_PEDIDO") + QStringLiteral(": cliente inadimplente");
            continue;
        }
        // A re-delivery goes through its own procedure and also passes ID_BOLETIM_OCORRENCIA_DEV
        // from the row; b_removeClick makes the same distinction when it undoes the attachment.
        if (reentrega)
            manifests::montagem::atribuiRomaneioReentrega(pedido, romaneio, numero(ds, "ID_BOLETIM_OCORRENCIA_DEV"),
                                                          usuarioInclusaoRomaneio, dataInclusaoRomaneio);
        else
            manifests::montagem::atribuiRomaneio(pedido, romaneio, usuarioInclusaoRomaneio, dataInclusaoRomaneio);
        incluidos << bm;
        // Ends as the last order really attached, on which the load is then positioned; it stays
        // null when all were refused.
        ultimo = pedido;
    }
    mostraIncluidos(ds, incluidos, ultimo);
}

// Brings the screen up to date after an addition. The upper list is not queried again: the
// attached rows are just dropped from it, while the load is closed and reopened to show the new
// orders.
void TF_Romaneio_Detalhe_Pedido_Romaneio::mostraIncluidos(Dataset& lista, const QList<Bookmark>& incluidos,
                                                          const QVariant& ultimo)
{
    for (const Bookmark& bm : incluidos)
        if (lista.bookmarkValid(bm)) {
            lista.gotoBookmark(bm);
            lista.deleteRecord();
        }
    Q_Carga->close();
    Q_Carga->open();
    // adicionaSetores passes a null value, as it attaches groups and has no single order to stand
    // on.
    if (!ultimo.isNull())
        Q_Carga->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), ultimo);
    // The callback is optional. It has to run before mostraTotais, which reads the totals to fill
    // the label.
    if (contexto_.atualizaTotais)
        contexto_.atualizaTotais();
    mostraTotais();
}

// Each selected row is a sector and city, not an order. A single call attaches the orders of the
// group, so a group goes on the load or is refused as a whole.
void TF_Romaneio_Detalhe_Pedido_Romaneio::adicionaSetores()
{
    Dataset& ds = *Q_Pedido_Setor;
    const QVariant romaneio = romaneioCarga();
    // The company comes from the list's own parameter, so the customers searched and the orders
    // attached belong to the company the list is queried with; the check of each customer takes
    // empresa() instead.
    const QVariant empresaSetor = Q_Pedido_Setor->paramByName(QStringLiteral("CODIGO_EMPRESA")).value();
    QList<Bookmark> incluidos;
    for (const Bookmark& bm : View_PedidosDisponiveis->selectedBookmarks()) {
        if (!ds.bookmarkValid(bm))
            continue;
        ds.gotoBookmark(bm);
        const QVariant setor = numero(ds, "ID_SETOR_ENTREGA");
        const QVariant cidade = numero(ds, "ID_CIDADE");
        const QString grupo = texto(ds, "NOME_SETOR") + QStringLiteral(" / ") + texto(ds, "NOME_CIDADE");
        // Every distinct customer of the group's available orders is checked; one refusal skips the group.
        auto clientes = frame::tempQuery(QString::fromUtf8(kClientesSetor).split(u'\n'));
        clientes->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaSetor);
        clientes->paramByName(QStringLiteral("ID_SETOR_ENTREGA")).setValue(setor);
        clientes->paramByName(QStringLiteral("ID_CIDADE")).setValue(cidade);
        clientes->open();
        bool passa = true;
        // The stamp starts as the current user and the server's time, and changes only if a
        // customer of the group was confirmed by someone else.
        QString usuario = UsuarioAtual();
        QDateTime data = DataHoraServidor();
        // The loop ends at the first refusal, so recusados names one customer for the group even
        // if others would fail too.
        for (clientes->first(); passa && !clientes->eof(); clientes->next()) {
            if (!validaClienteInadimplenteRomaneio(clientes->field(0)->asFloat(), empresa().toDouble())) {
                passa = false;
                recusados << grupo + QStringLiteral(": cliente ") + clientes->field(0)->asString()
                                 + QStringLiteral(" - ") + clientes->field(1)->asString()
                                 + QStringLiteral(" inadimplente");
            } else if (usuarioInclusaoRomaneio != UsuarioAtual()) {
                // a confirmed customer stamps the group with the user who confirmed it
                usuario = usuarioInclusaoRomaneio;
                // The procedure call takes one user and one date for the whole group. When two
                // customers were confirmed by different users, the later one in customer code
                // order wins.
                data = dataInclusaoRomaneio;
            }
        }
        if (!passa) {
            // The cursor goes back to the group's row first, because the deselection takes the
            // current row.
            ds.gotoBookmark(bm);
            View_PedidosDisponiveis->deselectRow(ds.currentRow());
            continue;
        }
        manifests::montagem::atribuiRomaneioSetor(empresaSetor, setor, cidade, romaneio, usuario, data);
        incluidos << bm;
    }
    mostraIncluidos(ds, incluidos, QVariant());
}

// Works in a fixed order: read all that is needed from the selected rows, ask for confirmation,
// detach in the database, renumber what is left, and only then drop the rows and reopen the lists.
// The reopened lists would no longer hold the removed rows, so their keys must be read at the
// start.
void TF_Romaneio_Detalhe_Pedido_Romaneio::b_removeClick()
{
    ValidaAlteracaoCarga();
    LimpaClausulaIn(99);
    const QList<Bookmark> selecionados = View_Carga->selectedBookmarks();
    if (selecionados.isEmpty()) {
        nadaSelecionado(QStringLiteral("Selecione pelo menos 1 pedido para ser removido da carga!"), kAdvertencia,
                        MsgKind::Warning);
        throw platform::Abort();
    }
    // What the detach needs from a row, copied before the first change so that the detaching loop
    // does not depend on the cursor of Q_Carga.
    struct Linha {
        Bookmark bm;
        QVariant pedido, boletim;
        bool reentrega;
    };
    std::vector<Linha> linhas;
    for (const Bookmark& bm : selecionados) {
        Q_Carga->gotoBookmark(bm);
        bool ok = false;
        const qint64 ordem = texto(*Q_Carga, "ORDEM_CARREGAMENTO").toLongLong(&ok);
        // The positions are collected under key 99, which was emptied at the start of the click,
        // before Q_Clausula_in is opened for the smallest one. A position that is not a whole
        // number goes in as 0.
        InsereClausulaIn(99, QVariant(ok ? ordem : 0));
        // Whatever differs from "Não" counts as a re-delivery, an empty description too.
        linhas.push_back({bm, numero(*Q_Carga, "SEQUENCIAL_PEDIDO"), numero(*Q_Carga, "ID_BOLETIM_OCORRENCIA_DEV"),
                          texto(*Q_Carga, "DESCRICAO_REENTREGA") != QStringLiteral("Não")});
    }

    QList<QVariant> pedidos;
    for (const Linha& l : linhas)
        pedidos << l.pedido;
    // One question covers all selected orders and comes before the first detach, so a no leaves
    // the load as it was. Re-deliveries are kept out of the question.
    ConfirmaRemocaoExpedidos(pedidos, true);

    const QVariant romaneio = manifesto();
    QVariant ultimo;
    // Each order is detached in its own transaction; an error leaves the earlier ones already off
    // the load.
    for (const Linha& l : linhas) {
        if (l.reentrega)
            manifests::montagem::desfazRomaneioReentrega(l.pedido, romaneio, l.boletim);
        else
            manifests::montagem::desfazAtribuiRomaneio(l.pedido);
        ultimo = l.pedido;
    }
    // Nothing needs renumbering when the whole load was removed. Otherwise the numbers are closed
    // up from the smallest removed position: taking 3 and 5 out of 1 to 6 starts at 3, and the
    // orders at 4 and 6 become 3 and 4.
    if (int(linhas.size()) < Q_Carga->recordCount()) {
        Q_Clausula_in->close();
        Q_Clausula_in->open();
        manifests::montagem::renumeraOrdemCarregamento(
            Q_Clausula_in->fieldByName(QStringLiteral("MENOR_ORDEM_CARREGAMENTO"))->asFloat(), romaneio);
    }
    // The rows are dropped only now, because the comparison above needs the record count from
    // before the removal.
    for (const Linha& l : linhas)
        if (Q_Carga->bookmarkValid(l.bm)) {
            Q_Carga->gotoBookmark(l.bm);
            Q_Carga->deleteRecord();
        }
    // The upper list as the filter last left it, whatever page is in front.
    Q_Pedido_Disponivel->close();
    Q_Pedido_Disponivel->open();
    AbreSetores();
    if (contexto_.atualizaTotais)
        contexto_.atualizaTotais();
    // This list is queried again only while its page is in front.
    if (PageControl2->currentWidget() == TabReentregas) {
        Q_Reentregas->close();
        Q_Reentregas->open();
        Q_Reentregas->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), ultimo);
    }
    Q_Carga->close();
    Q_Carga->open();
    Q_Pedido_Disponivel->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), ultimo);
    Q_Carga->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), ultimo);
    mostraTotais();
}

// Orders already expedited (or in expedition) leave the load only on a yes.
void TF_Romaneio_Detalhe_Pedido_Romaneio::ConfirmaRemocaoExpedidos(const QList<QVariant>& pedidos,
                                                                   bool excluiReentregas)
{
    // Each order gets its own bound placeholder: three orders give ":P0, :P1, :P2". The list must
    // hold at least one order, since an empty IN list is not valid SQL; b_removeClick makes sure
    // of that before calling.
    QStringList marcas;
    for (qsizetype i = 0; i < pedidos.size(); ++i)
        marcas << QStringLiteral(":P%1").arg(i);
    auto expedidos = frame::tempQuery(QString::fromUtf8(kExpedidos)
                                          .replace(QStringLiteral("/*PEDIDOS*/"), marcas.join(QStringLiteral(", ")))
                                          .replace(QStringLiteral("/*REENTREGA*/"),
                                                   excluiReentregas ? QString::fromUtf8(kExcluiReentregas) : QString())
                                          .split(u'\n'));
    for (qsizetype i = 0; i < pedidos.size(); ++i)
        expedidos->paramByName(QStringLiteral("P%1").arg(i)).setValue(pedidos[i]);
    expedidos->open();
    QStringList numeros;
    for (expedidos->first(); !expedidos->eof(); expedidos->next())
        numeros << expedidos->field(0)->asString();
    // With no expedited order there is nothing to ask, and the caller goes on.
    if (numeros.isEmpty())
        return;
    const QString pergunta =
        QStringLiteral("Existem %1 pedidos selecionados com situação \"expedido/em expedição\".").arg(numeros.size())
        + QStringLiteral("\rPedidos => ") + numeros.join(QStringLiteral(", "))
        + QStringLiteral("\rDeseja remover esses pedidoS desse romaneio?\r\rOBSERVAÇÃO: Retirar esses pedidos não "
                         "anulará a expedição dos mesmos que já se encontra baixado no estoque.");
    // Every answer but Yes raises Abort, so callers must ask before they change something.
    if (platform::ui::messageBox(pergunta, MsgKind::Warning, MsgButtons::YesNo, kAdvertencia)
        != platform::ui::Answer::Yes)
        throw platform::Abort();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::mostraTotais()
{
    // The totals come from a callback that may be unset or return null. In these cases, or when
    // the dataset is closed or empty, the label is cleared so that it does not keep old figures.
    Dataset* t = contexto_.totais ? contexto_.totais() : nullptr;
    if (!t || !t->isActive() || t->isEmpty()) {
        LabelTotais->clear();
        return;
    }
    // findField is used so that a missing column leaves its place in the text blank instead of
    // stopping the screen. The value is the display text of the current row.
    const auto v = [t](const char* campo) {
        const platform::data::Field* f = t->findField(QString::fromUtf8(campo));
        return f ? t->displayTextAt(t->currentRow(), f->index()) : QString();
    };
    LabelTotais->setText(
        QStringLiteral("Entregas %1   Valor Total %2   Capacidade %3 Kg   Bruto %4 Kg   Disponível %5 Kg   "
                       "Capacidade %6 m³   Volume %7 m³   Disponível %8 m³")
            .arg(v("QUANTIDADE_TOTAL"), v("VALOR_TOTAL"), v("CAPACIDADE_CARGA"), v("PESO_BRUTO"),
                 v("CAPACIDADE_DISPONIVEL"), v("CAPACIDADE_M3"), v("VOLUME_M3"), v("CAPACIDADE_DISPONIVEL_M3")));
}

namespace manifests {

// Keeps one form between calls and opens it modally. A form is made anew when there is none yet,
// or when the register or the owner differs from those it was made with; created() runs only after
// such a creation.
void MontagemCarga_Abre(RomaneioRegistro& registro, const MontagemCargaContexto& contexto, bool permitiAdicionarPedido,
                        QWidget* owner)
{
    // Reused only by the detail that made it: a detail of another register works on another record.
    if (!F_Romaneio_Detalhe_Pedido_Romaneio || &F_Romaneio_Detalhe_Pedido_Romaneio->Registro != &registro
        || F_Romaneio_Detalhe_Pedido_Romaneio->parentWidget() != owner) {
        F_Romaneio_Detalhe_Pedido_Romaneio.create(registro, contexto, owner);
        F_Romaneio_Detalhe_Pedido_Romaneio->created();
    } else {
        // A reused form still takes the context of this call, so its callbacks are the current
        // caller's.
        F_Romaneio_Detalhe_Pedido_Romaneio->contexto() = contexto;
    }
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = *F_Romaneio_Detalhe_Pedido_Romaneio;
    // Set on every opening, because a reused form would otherwise keep the permission of the last
    // one.
    f.permitiAdicionarPedido = permitiAdicionarPedido;
    f.showModal();
}

} // namespace manifests

// Lists the SQL of this file by name. A statement with markers comes with sample replacements that
// make it complete SQL, and kExpedidos appears twice because it runs both with and without the
// re-delivery clause.
platform::data::StatementList manifests::catalogue::MontagemCargaAdiciona()
{
    return {
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.b_adicionaClick (customers of a sector)", kClientesSetor},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.b_removeClick (expedited orders)",
         kExpedidos,
         platform::data::Runs::OnDemand,
         {{"/*PEDIDOS*/", ":P0, :P1"}, {"/*REENTREGA*/", kExcluiReentregas}}},
        {"TF_Romaneio_Detalhe_Pedido_Transbordo.b_removeClick (expedited orders)",
         kExpedidos,
         platform::data::Runs::OnDemand,
         {{"/*PEDIDOS*/", ":P0, :P1"}, {"/*REENTREGA*/", ""}}},
    };
}
