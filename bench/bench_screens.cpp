// The screens' openings as a user makes them, on a week of history and on years of it: the register on
// today's list, the detail of today's manifest of about 40 orders, the load assembly and the loading order
// opened from that detail, the host's freight list and the register's day planning (the order side's are in
// bench_order_screens.cpp). Each is timed from the click (or the form's construction) until the form is
// shown with its data; closing it is not timed.
#include "ScreenBench.h"
#include "ScreenBenchKit.h"

#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "manifests/RomaneioPlanejamento.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/TF_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Ordem_Carregamento.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "module/StartUp.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogScript.h"
#include "suitedb/generator/Generator.h"
#include "suitedb/suitedb.h"

#include "ModuleLibrary.h"
#include "TF_Fretes_CTRC.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace bench {

namespace {

using platform::data::Session;

Database small{"small", {}};
Database large{"large", {}};
std::unique_ptr<QTemporaryDir> smallDir;

} // namespace

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Forms released by the click go now, as they would when the click's handler returns to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void timeOpenings(benchmark::State& state, const std::function<double()>& once)
{
    const QString folder = module().folder();
    const quint32 before = suitedb::mainFileChanges(folder);
    const double first = once();
    for (auto _ : state)
        state.SetIterationTime(once());
    state.counters["first_ms"] = first * 1e3;
    state.counters["main_db_writes"] =
        double(suitedb::mainFileChanges(folder) - before) / double(state.iterations() + 1);
}

void Module::connect(Database& db)
{
    if (current_ == &db)
        return;
    close();
    const QStringList params{QStringLiteral("SERVER NAME=") + db.folder,
                             QStringLiteral("USER NAME=") + suitedb::demoUser(),
                             QStringLiteral("PASSWORD=") + suitedb::demoPassword()};
    host_ = std::make_unique<Session>(QStringLiteral("bench_host"));
    host_->setParams(params);
    host_->open();
    host_->execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
    host_->execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"));
    hostDb_ = host_->database();
    module::startUp();
    frame::DBSync(&hostDb_);
    DataModule_Library->Database1.setParams(params);
    current_ = &db;
    if (db.romaneio == 0)
        findRows(db);
}

// The rows the screens open on, the same on both databases: their last days have one shape.
void Module::findRows(Database& db)
{
    const auto first = [this](const QString& sql, int& key, int& count) {
        platform::data::Query q(host_.get());
        q.setSqlText(sql);
        q.open();
        if (!q.isEmpty()) {
            key = int(q.field(0)->asInteger());
            count = int(q.field(1)->asInteger());
        }
    };
    const QString pedidos = QStringLiteral(
        "(SELECT COUNT(*) FROM TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A')");
    first(QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO, %1 PEDIDOS FROM TORVA_VEN.ROMANEIO R\n"
                         " WHERE R.CODIGO_EMPRESA = 1 AND R.SITUACAO = 'A' AND NVL(R.TRANSBORDO_CARGA, 0) <> 1\n"
                         "   AND R.DATA >= TRUNC(SYSDATE) AND R.DATA < TRUNC(SYSDATE) + 1\n"
                         " ORDER BY ABS(%1 - 40), R.SEQUENCIAL_ROMANEIO")
              .arg(pedidos),
          db.romaneio, db.pedidos);
    const QString itens = QStringLiteral(
        "(SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)");
    first(QStringLiteral(
              "SELECT P.SEQUENCIAL_PEDIDO, %1 ITENS FROM TORVA_VEN.PEDIDO P\n"
              " WHERE P.CODIGO_EMPRESA = 1 AND P.SITUACAO = 'A' AND P.SEQUENCIAL_ROMANEIO IS NULL AND P.FECHADO = 0\n"
              "   AND P.DATA_EMISSAO >= TRUNC(SYSDATE) AND P.DATA_EMISSAO < TRUNC(SYSDATE) + 1\n"
              " ORDER BY ABS(%1 - 20), P.SEQUENCIAL_PEDIDO")
              .arg(itens),
          db.pedido, db.itens);
    std::fprintf(stderr, "%s database %s: manifest %d of today with %d orders, order %d with %d items\n", db.size,
                 qPrintable(db.folder), db.romaneio, db.pedidos, db.pedido, db.itens);
}

QString Module::folder() const { return current_ ? current_->folder : QString(); }

void Module::close()
{
    if (!current_)
        return;
    F_Romaneio.free();
    F_DigitacaoPedido.free();
    module::libExit();
    hostDb_ = QSqlDatabase();
    host_.reset();
    current_ = nullptr;
}

Module& module()
{
    static Module instance;
    return instance;
}

TF_Romaneio& abreCadastro()
{
    F_Romaneio.assign(new TF_Romaneio());
    F_Romaneio->show();
    settle();
    return *F_Romaneio;
}

namespace {

// Opens the detail of the database's manifest from the register and runs `shown` while it is shown; the
// manifest's row is then cancelled, so that closing asks nothing.
void comDetalhe(benchmark::State& state, Script& script, const Database& db, QElapsedTimer& clock,
                const std::function<void(TF_Romaneio_Detalhe&)>& shown)
{
    TF_Romaneio& f = F_Romaneio ? *F_Romaneio : abreCadastro();
    if (!f.Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), db.romaneio)) {
        state.SkipWithError("the manifest is not in today's list");
        return;
    }
    script.modal([&](QDialog&) {
        shown(*F_Romaneio_Detalhe);
        if (F_Romaneio->Registro.Q_Romaneio->isEditing())
            F_Romaneio->Registro.Q_Romaneio->cancel();
        return 0;
    });
    clock.start();
    f.B_Altera->click();
    settle();
}

void openRegister(benchmark::State& state, Database& db)
{
    module().connect(db);
    Script script(state);
    timeOpenings(state, [] {
        QElapsedTimer clock;
        clock.start();
        abreCadastro();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        F_Romaneio.free();
        return seconds;
    });
}

void openDetail(benchmark::State& state, Database& db)
{
    module().connect(db);
    Script script(state);
    timeOpenings(state, [&] {
        QElapsedTimer clock;
        double seconds = 0;
        comDetalhe(state, script, db, clock,
                   [&](TF_Romaneio_Detalhe&) { seconds = double(clock.nsecsElapsed()) / 1e9; });
        return seconds;
    });
    state.counters["pedidos"] = db.pedidos;
    F_Romaneio.free();
}

// Opens a screen of the detail (`abre`) and times it until its form is shown.
void openFromDetail(benchmark::State& state, Database& db, const std::function<void(TF_Romaneio_Detalhe&)>& abre,
                    const std::function<void()>& depois = {})
{
    module().connect(db);
    Script script(state);
    timeOpenings(state, [&] {
        QElapsedTimer detail;
        QElapsedTimer clock;
        double seconds = 0;
        comDetalhe(state, script, db, detail, [&](TF_Romaneio_Detalhe& d) {
            script.modal([&](QDialog&) {
                seconds = double(clock.nsecsElapsed()) / 1e9;
                return 0;
            });
            clock.start();
            abre(d);
        });
        if (depois)
            depois();
        return seconds;
    });
    F_Romaneio.free();
}

void openAssembly(benchmark::State& state, Database& db)
{
    openFromDetail(
        state, db,
        [](TF_Romaneio_Detalhe& d) {
            manifests::MontagemCarga_Abre(d.Registro, manifests::MontagemCarga_ContextoDetalhe(d), true, &d);
        },
        [] { F_Romaneio_Detalhe_Pedido_Romaneio.free(); }); // each opening builds the form, as the first one does
}

void openLoadingOrder(benchmark::State& state, Database& db)
{
    openFromDetail(state, db,
                   [](TF_Romaneio_Detalhe& d) { manifests::MontagemCarga_ContextoDetalhe(d).abreOrdemCarregamento(); });
}

void openFreightList(benchmark::State& state, Database& db)
{
    module().connect(db);
    Script script(state);
    ModuleLibrary library; // not loaded: the list is only opened
    timeOpenings(state, [&] {
        QElapsedTimer clock;
        clock.start();
        auto form = std::make_unique<TF_Fretes_CTRC>(library, module().hostDb());
        // The host's default period is a year, which holds a week of bills on the small database and a
        // year's on the large one: both show the bills of the week the small one holds.
        form->AdrockDateTimeEdit1Edit->setDate(QDate::currentDate().addDays(-6));
        form->show();
        settle();
        return double(clock.nsecsElapsed()) / 1e9;
    });
}

// On the open register, `timed` until what it does is painted, then `after` (not timed).
void onOpenRegister(benchmark::State& state, Database& db, const std::function<void(TF_Romaneio&)>& timed,
                    const std::function<void(TF_Romaneio&)>& after = {})
{
    module().connect(db);
    Script script(state);
    TF_Romaneio& f = abreCadastro();
    timeOpenings(state, [&] {
        QElapsedTimer clock;
        clock.start();
        timed(f);
        settle();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (after) {
            after(f);
            settle();
        }
        return seconds;
    });
    F_Romaneio.free();
}

// The register's statement with the parameters of its opening, to be run bare on the module's session.
void setBare(platform::data::Query& q, const TF_Romaneio& f)
{
    q.setSqlText(f.Registro.Q_Romaneio->sqlText());
    q.params().assignValues(f.Registro.Q_Romaneio->params());
}

// The seconds of the bare statement opened and every row read; closed after, untimed.
double runBare(platform::data::Query& q)
{
    QElapsedTimer clock;
    clock.start();
    q.open();
    benchmark::DoNotOptimize(q.recordCount());
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    q.close();
    return seconds;
}

// Each timed refresh against its statement run bare beside it (not timed in the refresh), so that both sides
// of a pair meet the same moment of a shared machine, whose speed changes over seconds; the statement runs
// after the refresh in one pair and before it in the next, as what runs second finds the other's pages read.
std::vector<double> refreshPairs;

// The register's list read again by "&Localiza" on the open window, until it is painted.
void refreshRegister(benchmark::State& state, Database& db)
{
    module().connect(db);
    Script script(state);
    TF_Romaneio& f = abreCadastro();
    platform::data::Query bare(&DataModule_Library->Database1);
    setBare(bare, f);
    int runs = 0; // the first is not timed
    timeOpenings(state, [&] {
        const bool bareFirst = runs % 2 == 0;
        const double before = bareFirst ? runBare(bare) : 0;
        QElapsedTimer clock;
        clock.start();
        f.B_Localiza->click();
        settle();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const double statement = bareFirst ? before : runBare(bare);
        if (runs++ > 0)
            refreshPairs.push_back(seconds / statement);
        return seconds;
    });
    F_Romaneio.free();
}

// The register's statement run bare, on its own.
void registerStatement(benchmark::State& state, Database& db)
{
    module().connect(db);
    Script script(state);
    platform::data::Query q(&DataModule_Library->Database1);
    setBare(q, abreCadastro());
    F_Romaneio.free();
    timeOpenings(state, [&] { return runBare(q); });
}

// The ratios take the median of the turns: a shared machine's bursts of load fall on a few of them.
constexpr int kRepetitions = 5;

// The register's day planning, its page chosen in the open window, until it is painted with its lists. Its
// lists are closed again after each time, so that each entry reads them as the window's first one does.
void openDayPlanning(benchmark::State& state, Database& db)
{
    onOpenRegister(
        state, db, [](TF_Romaneio& f) { f.PageControl1->setCurrentWidget(f.Planejamento); },
        [](TF_Romaneio& f) {
            f.PageControl1->setCurrentWidget(f.TabSheetRomaneios);
            f.Planejamento->Q_SetorEntrega->close();
        });
}

const std::vector<Screen>& screens()
{
    static const std::vector<Screen> all = [] {
        std::vector<Screen> out{
            {"register", openRegister},        {"detail", openDetail},
            {"assembly", openAssembly},        {"loading_order", openLoadingOrder},
            {"freight_list", openFreightList}, {"day_planning", openDayPlanning},
        };
        for (const Screen& s : orderScreens())
            out.push_back(s);
        return out;
    }();
    return all;
}

} // namespace

const std::vector<double>& registerRefreshPairs() { return refreshPairs; }

const std::vector<const char*>& screenNames()
{
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const Screen& s : screens())
            out.push_back(s.name);
        return out;
    }();
    return names;
}

void registerScreenBenchmarks()
{
    large.folder = qEnvironmentVariable("ROMANEIO_BENCH_LARGE");
    if (large.folder.isEmpty()) {
        std::fprintf(stderr, "Screen benchmarks: ROMANEIO_BENCH_LARGE names no large database "
                             "(build/bin/suitedb-demo --years 3 DIR makes one).\n");
        return;
    }
    small.folder = qEnvironmentVariable("ROMANEIO_BENCH_SMALL");
    if (small.folder.isEmpty()) {
        smallDir = std::make_unique<QTemporaryDir>();
        small.folder = QDir(smallDir->path()).filePath(QStringLiteral("small"));
        std::fprintf(stderr, "Making a database of one week in %s\n", qPrintable(small.folder));
        suitedb::generator::Options options;
        options.days = 7;
        suitedb::generator::generate(small.folder, options);
    }
    // A screen's two sides in turns, one run each, so that the two runs of a turn meet the same moment of a
    // shared machine; its ratio is the median of the turns' (main.cpp).
    for (const Screen& s : screens())
        for (int turn = 0; turn < kRepetitions; ++turn)
            for (Database* db : {&small, &large}) {
                auto* b = benchmark::RegisterBenchmark(
                    (QStringLiteral("open_%1/%2").arg(QLatin1String(s.name), QLatin1String(db->size)))
                        .toStdString()
                        .c_str(),
                    [run = s.run, db](benchmark::State& state) { run(state, *db); });
                b->UseManualTime()->Unit(benchmark::kMillisecond);
                if (s.iterations)
                    b->Iterations(s.iterations);
            }
    // The refresh and its statement take turns, one run each, for the table; their ratio is the median of
    // the refresh's pairs with its statement (refreshRegister).
    const std::pair<const char*, void (*)(benchmark::State&, Database&)> register_[] = {
        {"refresh_register/large", refreshRegister}, {"statement_register/large", registerStatement}};
    for (int turn = 0; turn < kRepetitions; ++turn)
        for (const auto& [name, run] : register_)
            benchmark::RegisterBenchmark(name, [run = run](benchmark::State& state) { run(state, large); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    registerRegisterRowBenchmarks(large);
}

void closeScreenDatabases()
{
    module().close();
    smallDir.reset();
}

} // namespace bench
