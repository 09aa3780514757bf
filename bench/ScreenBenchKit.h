#pragma once
// What the screen benchmarks share: the two databases with the rows each screen opens on, the module
// started on one of them as the host starts it, the dialogs answered by script, and the event loop let run.
#include "platform/ui/DialogScript.h"

#include <QSqlDatabase>
#include <QString>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace platform::data {
class Session;
}
class TF_Romaneio;

namespace bench {

struct Database {
    const char* size; // "small", "large"
    QString folder;
    int romaneio = 0; // today's manifest of company 1 in assembly, its approved orders nearest to 40 in number
    int pedidos = 0;
    int pedido = 0; // today's order of company 1 still being typed, its items nearest to 20 in number
    int itens = 0;
};

// Lets the event loop run: what a show or a click posted is painted, what it released is deleted.
void settle();

// Runs `once` (one opening, giving back the seconds it timed) once untimed, then once per iteration, timed.
// What only a first opening pays (a form's first show, the first reads of a connection) would otherwise fall
// on as many of a run's iterations as it happens to have, more of them on the side that has fewer; its time
// is the counter first_ms. The counter main_db_writes gives the transactions per opening (and what follows it
// untimed) that changed the database's main.db (the server's own tables: sequences, users).
void timeOpenings(benchmark::State& state, const std::function<double()>& once);

// The module started on one database at a time, as the host starts it: the host's session (national-
// language parameters, company 1) handed over by DBSync.
class Module {
public:
    void connect(Database& db);
    void close();
    QString folder() const; // of the database it is on ("" on none)
    const QSqlDatabase& hostDb() const { return hostDb_; }
    platform::data::Session& hostSession() { return *host_; }

private:
    void findRows(Database& db);

    Database* current_ = nullptr;
    std::unique_ptr<platform::data::Session> host_;
    QSqlDatabase hostDb_;
};

Module& module();

// Dialogs are answered by script; one that nobody expects ends the benchmark with its text.
struct Script : platform::ui::DialogScript {
    explicit Script(benchmark::State& state)
        : DialogScript([&state](const QString& message) { state.SkipWithError(qPrintable(message)); })
    {}
};

struct Screen {
    const char* name;
    void (*run)(benchmark::State&, Database&);
    int iterations = 0; // of each repetition, where one costs seconds around what it times; 0: as many as needed
};

// The order side's screens (bench_order_screens.cpp), in the order of their ratio lines.
const std::vector<Screen>& orderScreens();

// The register shown as the host opens it, on today's list.
TF_Romaneio& abreCadastro();

// "register_rows_N/grid" and "/qt" for each length of registerRowLengths (bench_register_rows.cpp), the module
// connected to the large database to find them.
void registerRegisterRowBenchmarks(Database& large);

} // namespace bench
