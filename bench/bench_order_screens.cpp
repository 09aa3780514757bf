// The order side's screens as a user opens them, on a week of history and on years of it: the order register
// on today's orders; from its list the order editor on an order of today still being typed, of about 20
// items; from the editor the item editor on its first item, the price release of that item and the
// customer's credit-limit request; and the add-to-manifest dialog the register's "Gerar Romaneio" opens on
// the day's orders. Each is timed from the click until its form is shown with its data; closing it is not
// timed.
#include "OpeningQueries.h"
#include "ScreenBench.h"
#include "ScreenBenchKit.h"

#include "base/RecordEditor.h"
#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/GerarRomaneioLink.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/detail/Connection.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QToolButton>

#include <exception>
#include <functional>
#include <map>

namespace bench {

namespace {

// Each opening of the large database against its queries run bare just after it, by screen.
std::map<std::string, std::vector<double>> pairs;

// An opening's ratio to its queries (caught on the first, untimed, opening), where it is kept.
void pairWithQueries(benchmark::State& state, const OpeningQueries& queries, std::vector<double>* kept,
                     double seconds)
{
    if (!kept)
        return;
    try {
        kept->push_back(seconds / queries.runBare());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// The pairs of the screen's openings on the large database; none on the small one.
std::vector<double>* pairsOf(const Database& db, const char* screen)
{
    return std::string(db.size) == "large" ? &pairs[screen] : nullptr;
}

OpeningQueries moduleQueries() { return OpeningQueries(DataModule_Library->Database1.connection().sqlite); }

// The register shown on today's orders, as the user's first search finds them.
TF_DigitacaoPedido& abreRegistro()
{
    F_DigitacaoPedido.create();
    F_DigitacaoPedido->show();
    settle();
    return *F_DigitacaoPedido;
}

void openOrderRegister(benchmark::State& state, Database& db)
{
    module().connect(db);
    Script script(state);
    timeOpenings(state, [] {
        QElapsedTimer clock;
        clock.start();
        abreRegistro();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        F_DigitacaoPedido.free();
        return seconds;
    });
}

// Opens the database's order in the editor from the register's list ("Altera") and runs `shown` while the
// editor is shown; the editor then closes unsaved.
void comEditor(benchmark::State& state, Script& script, const Database& db, QElapsedTimer& clock,
               const std::function<void(TF_DigitacaoPedidoDetalhe&)>& shown)
{
    TF_DigitacaoPedido& r = F_DigitacaoPedido ? *F_DigitacaoPedido : abreRegistro();
    if (!r.MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), db.pedido)) {
        state.SkipWithError("the order is not in today's list");
        return;
    }
    script.modal([&](QDialog&) {
        shown(*F_DigitacaoPedidoDetalhe);
        return 0;
    });
    clock.start();
    r.B_Altera->click();
    settle();
}

// The editor's opening; on the large database each is set against its queries run bare just after it.
void openOrderEditor(benchmark::State& state, Database& db)
{
    module().connect(db);
    Script script(state);
    if (!F_DigitacaoPedido)
        abreRegistro();
    OpeningQueries queries = moduleQueries();
    std::vector<double>* kept = pairsOf(db, "order_editor");
    timeOpenings(state, [&] {
        QElapsedTimer clock;
        double seconds = 0;
        const bool first = !queries.caught();
        if (first && kept)
            queries.start();
        comEditor(state, script, db, clock, [&](TF_DigitacaoPedidoDetalhe&) {
            seconds = double(clock.nsecsElapsed()) / 1e9;
            queries.stop();
        });
        if (!first)
            pairWithQueries(state, queries, kept, seconds);
        return seconds;
    });
    state.counters["itens"] = db.itens;
    F_DigitacaoPedido.free();
}

// In the open editor, on its first item, presses its button `botao`, which opens a form modally, and times it
// until that form is shown; each opening is set against its queries where `kept` takes the pairs.
void openFromEditor(benchmark::State& state, Database& db, const char* botao, std::vector<double>* kept = nullptr)
{
    module().connect(db);
    Script script(state);
    OpeningQueries queries = moduleQueries();
    timeOpenings(state, [&] {
        QElapsedTimer editor;
        QElapsedTimer clock;
        double seconds = 0;
        const bool first = !queries.caught();
        comEditor(state, script, db, editor, [&](TF_DigitacaoPedidoDetalhe& ed) {
            ed.Itens.Q_Item_Pedido->first();
            script.modal([&](QDialog& form) {
                seconds = double(clock.nsecsElapsed()) / 1e9;
                queries.stop();
                // It closes unsaved: what it opened for change or as a new record is given up first.
                auto* editor = dynamic_cast<base::RecordEditor*>(&form);
                if (editor && editor->MainTable && editor->MainTable->isEditing())
                    editor->MainTable->cancel();
                return 0;
            });
            auto* b = ed.findChild<QToolButton*>(QLatin1String(botao));
            if (!b || !b->isEnabled()) {
                state.SkipWithError(
                    qPrintable(QStringLiteral("the editor's %1 is missing or disabled").arg(QLatin1String(botao))));
                return;
            }
            if (first && kept)
                queries.start();
            clock.start();
            b->click();
            settle();
            // The editor closes unsaved: what the form left in the order's header is undone.
            if (ed.MainTable->isEditing())
                ed.MainTable->cancel();
            ed.MainTable->cancelUpdates();
        });
        if (!first)
            pairWithQueries(state, queries, kept, seconds);
        return seconds;
    });
    F_DigitacaoPedido.free();
}

void openItemEditor(benchmark::State& state, Database& db) { openFromEditor(state, db, "B_Altera"); }

void openPriceRelease(benchmark::State& state, Database& db)
{
    openFromEditor(state, db, "btnLiberarPrecoVenda", pairsOf(db, "price_releases"));
}

void openCreditRequest(benchmark::State& state, Database& db) { openFromEditor(state, db, "B_SolicitaCredito"); }

// What the register's "Gerar Romaneio" does once its rights are checked: the dialog on the listed orders.
void openAddToManifest(benchmark::State& state, Database& db)
{
    module().connect(db);
    Script script(state);
    TF_DigitacaoPedido& r = abreRegistro();
    timeOpenings(state, [&] {
        QElapsedTimer clock;
        double seconds = 0;
        script.modal([&](QDialog&) {
            seconds = double(clock.nsecsElapsed()) / 1e9;
            return 0;
        });
        clock.start();
        QList<double> pedidos;
        const int f = r.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
        for (int row = 0; row < r.MainTable->viewRowCount(); ++row)
            pedidos << r.MainTable->valueAt(row, f).toDouble();
        orders::gerarRomaneioTela()->abre(pedidos);
        settle();
        return seconds;
    });
    F_DigitacaoPedido.free();
}

} // namespace

const std::map<std::string, std::vector<double>>& openingPairs() { return pairs; }

const std::vector<Screen>& orderScreens()
{
    // Each opening from the editor opens the editor first, and the register searches again as it closes.
    static const std::vector<Screen> screens{
        {"order_register", openOrderRegister},     {"order_editor", openOrderEditor, 3},
        {"item_editor", openItemEditor, 3},        {"price_releases", openPriceRelease, 3},
        {"credit_requests", openCreditRequest, 3}, {"add_to_manifest", openAddToManifest},
    };
    return screens;
}

} // namespace bench
