#include "statements/PlanRules.h"

#include "statements/SearchProbe.h"
#include "statements/StatementScopes.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Session.h"
#include "platform/data/dialect/SqlTokens.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace statements {

namespace {

using platform::data::CatalogStatement;
using platform::data::PlanRow;
using platform::data::StatementPlan;

// Index entries a search may walk and leave on years of history, whatever it keeps.
constexpr qint64 kMinimumLeftRows = 100;

// A whole read of a large table that a statement may make, and why.
struct AllowedRead {
    const char* statement;
    const char* table;
    const char* reason;
};

const std::vector<AllowedRead> kAllowedReads{
    {"TF_LiberacaoPreco.MainTable", "TORVA_VEN.LIBERACAO_PRECO",
     "the release list shows all of the company's releases, newest first, until the user filters it"},
    {"TF_LiberacaoPreco.UltimaLiberacao", "TORVA_VEN.LIBERACAO_PRECO",
     "the company's releases newest first by their (company, due date) index, read up to the first"},
    {"TF_Romaneio_Detalhe_Pedido_Romaneio.Q_Reentregas", "TORVA_VEN.BOLETIM_OCORRENCIA_DEV",
     "an open bulletin is one without a delivery: the bulletins are read to find them, one for some hundred orders"},
};

// A search whose reads grow with the history up to a window of days, not beyond it, and why.
const std::vector<AllowedRead> kWindowedReads{
    {"TF_DigitacaoPedidoSelecionaRomaneio.SpeedButton1Click (by region)", "TORVA_VEN.ROMANEIO",
     "the manifests of the last 90 days: a week's history holds fewer of them, years no more"},
};

// A search on these columns alone still reads a large share of years of rows: two companies share them.
const QSet<QString>& weakColumns()
{
    static const QSet<QString> columns{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA_LOCAL")};
    return columns;
}

// Whether the loop reads its table whole: a scan, a transient index built on it, or a search on a
// company alone, on an open range of the key, or on everything up to a value of an index (after the
// company at most): history grows at that end.
bool readsWhole(const QString& how)
{
    if (how.startsWith(QLatin1String("SCAN ")))
        return true;
    if (how.contains(QLatin1String("AUTOMATIC")))
        return true;
    static const QRegularExpression constraint(QStringLiteral("\\(([^()]*)\\)$"));
    const auto m = constraint.match(how);
    if (!m.hasMatch())
        return false;
    const QStringList terms = m.captured(1).split(QStringLiteral(" AND "));
    bool onlyWeak = true;
    for (const QString& term : terms) {
        static const QRegularExpression column(QStringLiteral("^([A-Za-z_0-9]+)"));
        onlyWeak = onlyWeak && weakColumns().contains(column.match(term).captured(1).toUpper());
    }
    if (onlyWeak)
        return true;
    static const QRegularExpression openKeyRange(QStringLiteral("^(rowid|[A-Z_0-9]+)[<>]=?\\?$"));
    const bool key = how.contains(QLatin1String("PRIMARY KEY")) || how.contains(QLatin1String("sqlite_autoindex_"));
    if (key && terms.size() == 1 && openKeyRange.match(terms[0]).hasMatch())
        return true;
    static const QRegularExpression upTo(QStringLiteral("^([A-Za-z_0-9]+)<=?\\?$"));
    const auto last = upTo.match(terms.back());
    if (!last.hasMatch())
        return false;
    for (qsizetype i = 0; i + 1 < terms.size(); ++i) {
        static const QRegularExpression column(QStringLiteral("^([A-Za-z_0-9]+)(.*)$"));
        const auto c = column.match(terms[i]);
        if (!weakColumns().contains(c.captured(1).toUpper()) || c.captured(1) == last.captured(1))
            return false;
    }
    return true;
}

bool allowed(const QString& statement, const QString& table)
{
    for (const AllowedRead& a : kAllowedReads)
        if (statement == QLatin1String(a.statement) && table == QLatin1String(a.table))
            return true;
    return false;
}

} // namespace

const QStringList& largeTables()
{
    static const QStringList tables{
        // manifests, orders and their items, deliveries and their follow-up
        "TORVA_VEN.ROMANEIO", "TORVA_VEN.PEDIDO", "TORVA_VEN.ITEM_PEDIDO", "TORVA_VEN.ITEM_PEDIDO_LOTE",
        "TORVA_VEN.ITEM_ROMANEIO", "TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS", "TORVA_VEN.BOLETIM_OCORRENCIA_DEV",
        "TORVA_VEN.HISTORICO_REMOCAO_PEDIDOS", "TORVA_VEN.SAFETRACE", "TORVA_VEN.ROMANEIO_CERTIFICADO",
        "TORVA_VEN.CONTAINER", "TORVA_VEN.PEDIDO_INTEGRACAO", "TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO",
        "TORVA_VEN.LIBERACAO_PRECO", "TORVA_VEN.HISTORICO_TRANSACAO_CARTAO", "TORVA_VEN.ROMANEIO_ANEXO",
        "TORVA_VEN.BOLETIM_PEDIDO_REFATURADO",
        // invoices, receivables, freight bills, weighings
        "TORVA_MAT.NOTA_SAIDA", "TORVA_FIN.TITULO_RECEBER", "TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
        "TORVA_FIN.CHEQUE_PRE", "TORVA_FIN.MOVIMENTO_CHEQUE_PRE", "TORVA_FIS.CTE_PEDIDO", "TORVA_PEC.FRETE_CTRC",
        "TORVA_PEC.PESAGEM",
        // customers and their history
        "TORVA_VEN.ENTIDADE", "TORVA_FIN.CLIENTE", "TORVA_FIN.LOCAL_ENTREGA", "TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
        "TORVA_FIN.OCORRENCIA_CLIENTE", "TORVA_FIN.CEP", "TORVA.NOTIFICACAO", "TORVA.CACHE_CADASTRO",
        // the log of the outside services' exchanges
        "TORVA_MAT.INTEGRACAO_LOG"};
    return tables;
}

namespace {

// A loop of the plan over a large table: its row, the name the plan gives the table, the SELECTs that may
// hold it and the large tables it may read.
struct LargeLoop {
    const PlanRow* row;
    QString name;
    std::vector<const Scope*> scopes;
    QStringList tables;
};

bool isLoop(const PlanRow& r)
{
    return (r.detail.startsWith(QLatin1String("SCAN ")) || r.detail.startsWith(QLatin1String("SEARCH "))
            || r.detail.startsWith(QLatin1String("MULTI-INDEX OR")))
           && r.detail != QLatin1String("SCAN CONSTANT ROW");
}

std::vector<LargeLoop> largeLoops(const CatalogStatement& statement, const StatementPlan& plan,
                                  const StatementTokens& tokens)
{
    QSet<QString> subqueries; // names the plan gives to sub-selects it materializes or runs as co-routines
    for (const PlanRow& r : plan.rows) {
        static const QRegularExpression sub(QStringLiteral("^(MATERIALIZE|CO-ROUTINE) (\\S+)"));
        const auto m = sub.match(r.detail);
        if (m.hasMatch())
            subqueries.insert(m.captured(2).toUpper());
    }
    static const QRegularExpression loop(QStringLiteral("^(SCAN|SEARCH) (\\S+)(.*)$"));
    std::vector<LargeLoop> out;
    for (const PlanRow& r : plan.rows) {
        const auto m = loop.match(r.detail);
        if (!m.hasMatch() || !isLoop(r))
            continue;
        const QString name = m.captured(2).toUpper();
        if (subqueries.contains(name) && !name.contains(u'.'))
            continue;
        QSet<QString> siblings;
        for (const PlanRow& s : plan.rows)
            if (s.parent == r.parent && isLoop(s) && &s != &r)
                siblings.insert(loop.match(s.detail).captured(2).toUpper());
        std::vector<const Scope*> scopes = scopesOf(tokens, name, siblings);
        QStringList large;
        for (const QString& table : tablesOf(scopes, name))
            if (largeTables().contains(table) && !allowed(statement.name, table))
                large << table;
        if (large.isEmpty())
            continue;
        large.sort();
        out.push_back({&r, name, std::move(scopes), large});
    }
    return out;
}

} // namespace

QStringList refusedReads(const CatalogStatement& statement, const StatementPlan& plan, SearchProbe* probe)
{
    const StatementTokens tokens(plan.sqliteText);
    QHash<int, const PlanRow*> byId;
    for (const PlanRow& r : plan.rows)
        byId.insert(r.id, &r);

    QStringList refused;
    for (const LargeLoop& l : largeLoops(statement, plan, tokens)) {
        const PlanRow& r = *l.row;
        const QStringList& large = l.tables;
        // The form of the search, else (on a database of years) what it matches with the statement's values.
        QString how = QStringLiteral("read whole (%1)").arg(r.detail);
        if (!readsWhole(r.detail)) {
            const auto most = probe && large.size() == 1
                                  ? probe->readsMost(tokens, l.scopes, l.name, large.front(), r.detail)
                                  : std::nullopt;
            if (!most)
                continue;
            how = QStringLiteral("read almost whole (%1 %2)").arg(r.detail, *most);
        }
        bool correlated = false;
        bool inList = false; // an IN (sub-select): joined to the statement around it
        for (const PlanRow* p = byId.value(r.parent); p; p = byId.value(p->parent)) {
            correlated = correlated || p->detail.startsWith(QLatin1String("CORRELATED"));
            inList = inList || p->detail.startsWith(QLatin1String("LIST SUBQUERY"));
        }
        int loops = 0;
        for (const PlanRow& s : plan.rows)
            loops += s.parent == r.parent && isLoop(s);
        QString where;
        if (correlated)
            where = QStringLiteral("in a correlated sub-select");
        else if (inList)
            where = QStringLiteral("in an IN sub-select");
        else if (loops > 1)
            where = QStringLiteral("in a join");
        else if (statement.runs == platform::data::Runs::EveryOpening)
            where = QStringLiteral("in a statement run at every opening");
        else if (probe && probe->holdsYears(large.front()))
            where = QStringLiteral("on years of history"); // even when asked, it takes the years' time
        else
            continue;
        refused << QStringLiteral("%1 %2 %3").arg(large.join(QStringLiteral(" or ")), how, where);
    }
    return refused;
}

QStringList growingReads(const CatalogStatement& statement, const StatementPlan& plan, SearchProbe& week,
                         SearchProbe& years)
{
    const StatementTokens tokens(plan.sqliteText);
    QStringList refused;
    for (const LargeLoop& l : largeLoops(statement, plan, tokens)) {
        if (l.tables.size() != 1 || !l.row->detail.startsWith(QLatin1String("SEARCH ")))
            continue;
        const QString& table = l.tables.front();
        if (std::any_of(kWindowedReads.begin(), kWindowedReads.end(), [&](const AllowedRead& a) {
                return statement.name == QLatin1String(a.statement) && table == QLatin1String(a.table);
            }))
            continue;
        const auto y = years.rowsOf(tokens, l.scopes, l.name, table, l.row->detail);
        const auto w = y ? week.rowsOf(tokens, l.scopes, l.name, table, l.row->detail) : std::nullopt;
        if (!y || !w)
            continue;
        // What it walks and leaves: more than it keeps on years of history, and growing faster than what
        // it keeps since a week of it.
        const qint64 left = y->walked - y->kept;
        const double keptGrowth = std::max(1.0, double(y->kept) / double(std::max<qint64>(w->kept, 1)));
        if (left <= kMinimumLeftRows || left <= y->kept || left <= 2 * double(w->walked - w->kept) * keptGrowth)
            continue;
        refused << QStringLiteral("%1 walked %2 index entries to keep %3 rows on years of history, %4 to keep %5 "
                                  "on a week (%6)")
                       .arg(table)
                       .arg(y->walked)
                       .arg(y->kept)
                       .arg(w->walked)
                       .arg(w->kept)
                       .arg(l.row->detail);
    }
    return refused;
}

StatementPlan nativePlan(platform::data::Session& session, const QString& sqliteText)
{
    QSqlQuery q(session.database());
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sqliteText))
        throw platform::data::DatabaseError(q.lastError().databaseText(), sqliteText);
    for (int i = 0; i < sqliteText.count(u'?'); ++i)
        q.addBindValue(QVariant());
    if (!q.exec())
        throw platform::data::DatabaseError(q.lastError().databaseText(), sqliteText);
    StatementPlan plan;
    plan.sqliteText = sqliteText;
    while (q.next())
        plan.rows.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(3).toString()});
    return plan;
}

QString planText(const StatementPlan& plan)
{
    QHash<int, int> depth;
    QString out;
    for (const PlanRow& r : plan.rows) {
        const int d = depth.value(r.parent, -1) + 1;
        depth.insert(r.id, d);
        out += QString(2 * d + 2, u' ') + r.detail + u'\n';
    }
    return out;
}

} // namespace statements
