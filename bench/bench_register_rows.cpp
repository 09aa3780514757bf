// The register's list read again by "&Localiza" over periods ending today that hold about 100, 600, 2,700 and
// 7,700 manifests of the large database, against Qt's own: a QTableView on a QSqlQueryModel of the same
// statement (as the module's session runs it on SQLite, with the same values), every row fetched, the columns
// the register's grid shows shown (the others hidden) and sized by resizeColumnsToContents, its rows as high
// as the grid's. Both are timed until the list is painted. Each is named by the rows its period holds; a
// database whose whole history holds fewer than a length asks gets no line for it.
#include "ScreenBench.h"
#include "ScreenBenchKit.h"

#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/TF_Romaneio.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/SqlParams.h"
#include "platform/data/detail/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

#include <array>
#include <cstdio>
#include <vector>

namespace bench {

namespace {

constexpr int kTurns = 5; // each side's runs, in turns with the other's, which goes first changing each turn

// The first day of a period ending today and the rows of the register's list it holds (company 1, active,
// no sub-manifests).
struct Period {
    QDate from;
    int rows = 0;
};

// The period ending today whose rows come nearest to `about`.
Period periodNear(int about)
{
    platform::data::Query q(&DataModule_Library->Database1);
    q.setSqlText(QStringLiteral("SELECT TRUNC(R.DATA) DIA, COUNT(*) ROMANEIOS FROM TORVA_VEN.ROMANEIO R\n"
                                " WHERE R.CODIGO_EMPRESA = 1 AND R.SITUACAO = 'A' AND NVL(R.TRANSBORDO_CARGA, 0) <> 1\n"
                                "   AND R.SEQUENCIAL_ROMANEIO > 0 AND R.DATA < TRUNC(SYSDATE) + 1\n"
                                " GROUP BY TRUNC(R.DATA) ORDER BY 1 DESC"));
    q.open();
    Period p{QDate::currentDate(), 0};
    for (; !q.eof() && p.rows < about; q.next()) {
        const int more = p.rows + int(q.field(1)->asInteger());
        if (p.rows > 0 && more - about > about - p.rows)
            break;
        p = {q.field(0)->asDate(), more};
    }
    return p;
}

std::vector<int> lengths;

// The register open on the period, its list read once so that its statement and values are the period's.
TF_Romaneio& registerOn(const QDate& from)
{
    TF_Romaneio& f = abreCadastro();
    f.AdrockDateTimeEdit1->setDate(from);
    f.AdrockDateTimeEdit2->setDate(QDate::currentDate());
    f.B_Localiza->click();
    settle();
    return f;
}

// The fields of the columns the grid shows.
QStringList shownColumns(const platform::ui::DataGrid& grid)
{
    QStringList shown;
    for (const platform::ui::GridColumn& c : grid.datasetModel()->columns())
        if (grid.isColumnVisible(c.fieldName))
            shown << c.fieldName;
    return shown;
}

void gridRows(benchmark::State& state, Database& db, const QDate& from)
{
    module().connect(db);
    Script script(state);
    TF_Romaneio& f = registerOn(from);
    timeOpenings(state, [&] {
        QElapsedTimer clock;
        clock.start();
        f.B_Localiza->click();
        settle();
        return double(clock.nsecsElapsed()) / 1e9;
    });
    state.counters["rows"] = f.Registro.Q_Romaneio->recordCount();
    state.counters["columns"] = double(shownColumns(*f.grdRomaneio).size());
    F_Romaneio.free();
}

// The register's statement as the session hands it to SQLite, and its values in the order of its
// placeholders (one per occurrence), dates as the day counts they are stored as.
struct Bare {
    QString sql;
    QVariantList values;
};

Bare bareStatement(platform::data::Query& list)
{
    platform::data::detail::Connection& c = DataModule_Library->Database1.connection();
    const QStringList statements = c.rewrite(list.sqlText());
    const platform::data::ParsedSql parsed =
        platform::data::parseSqlParams(statements.value(0), platform::data::PlaceholderStyle::Positional);
    Bare bare{parsed.text, {}};
    for (int occurrence : parsed.occurrences) {
        const QVariant v = list.params().paramByName(parsed.names.at(occurrence)).value();
        if (v.typeId() == QMetaType::QDate)
            bare.values << platform::data::toDays(v.toDate());
        else if (v.typeId() == QMetaType::QDateTime)
            bare.values << platform::data::toDays(v.toDateTime());
        else
            bare.values << v;
    }
    return bare;
}

void qtRows(benchmark::State& state, Database& db, const QDate& from)
{
    module().connect(db);
    Script script(state);
    TF_Romaneio& f = registerOn(from);
    const Bare bare = bareStatement(*f.Registro.Q_Romaneio);
    const QSize size = f.grdRomaneio->size();
    const QStringList shown = shownColumns(*f.grdRomaneio);
    const int rowHeight = f.grdRomaneio->verticalHeader()->defaultSectionSize();
    F_Romaneio.free();
    QSqlQueryModel model;
    QTableView view;
    view.setModel(&model);
    // As many rows in view as the grid shows, each painted.
    view.verticalHeader()->setMinimumSectionSize(rowHeight);
    view.verticalHeader()->setDefaultSectionSize(rowHeight);
    view.resize(size);
    view.show();
    settle();
    int fetched = 0;
    int columns = 0;
    timeOpenings(state, [&] {
        QElapsedTimer clock;
        clock.start();
        QSqlQuery q(DataModule_Library->Database1.database());
        q.prepare(bare.sql);
        for (int i = 0; i < bare.values.size(); ++i)
            q.bindValue(i, bare.values.at(i));
        if (!q.exec())
            state.SkipWithError(qPrintable(q.lastError().text()));
        model.setQuery(std::move(q));
        while (model.canFetchMore())
            model.fetchMore();
        // The model's reset showed every column again.
        for (int c = 0; c < model.columnCount(); ++c)
            view.setColumnHidden(c, !shown.contains(model.record().fieldName(c), Qt::CaseInsensitive));
        view.resizeColumnsToContents();
        settle();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        fetched = model.rowCount();
        columns = 0;
        for (int c = 0; c < model.columnCount(); ++c)
            columns += !view.isColumnHidden(c);
        return seconds;
    });
    state.counters["rows"] = fetched;
    state.counters["columns"] = columns;
}

} // namespace

const std::vector<int>& registerRowLengths() { return lengths; }

void registerRegisterRowBenchmarks(Database& large)
{
    module().connect(large);
    std::vector<Period> periods;
    for (int about : {100, 600, 2700, 7700}) {
        const Period p = periodNear(about);
        if (periods.empty() || p.rows > periods.back().rows)
            periods.push_back(p);
    }
    lengths.clear();
    for (const Period& p : periods)
        lengths.push_back(p.rows);
    using Side = std::pair<const char*, void (*)(benchmark::State&, Database&, const QDate&)>;
    const Side grid{"grid", &gridRows}, qt{"qt", &qtRows};
    for (int turn = 0; turn < kTurns; ++turn)
        for (const Period& p : periods)
            for (const auto& [side, run] : turn % 2 ? std::array{qt, grid} : std::array{grid, qt})
                benchmark::RegisterBenchmark(
                    QStringLiteral("register_rows_%1/%2").arg(p.rows).arg(QLatin1String(side)).toStdString().c_str(),
                    [run = run, &large, from = p.from](benchmark::State& state) { run(state, large, from); })
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
}

} // namespace bench
