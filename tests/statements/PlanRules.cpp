#include "statements/PlanRules.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Session.h"
#include "platform/data/dialect/SqlTokens.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace statements {

namespace {

using platform::data::CatalogStatement;
using platform::data::PlanRow;
using platform::data::StatementPlan;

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
};

// A search on these columns alone still reads a large share of years of rows: two companies share them.
const QSet<QString>& weakColumns()
{
    static const QSet<QString> columns{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA_LOCAL")};
    return columns;
}

bool isSchema(const QString& word)
{
    static const QRegularExpression schema(QStringLiteral("^(TORVA(_[A-Z]+)?|MAIN|TEMP)$"));
    return schema.match(word).hasMatch();
}

// The names a plan gives the tables of one SELECT (an alias, or SCHEMA.TABLE when there is none) and the
// table behind each ("" for a sub-select in the FROM clause).
using Scope = QHash<QString, QString>;

std::vector<Scope> scopesOf(const QString& sqliteText)
{
    using platform::data::dialect::TokenKind;
    const auto all = platform::data::dialect::tokenize(sqliteText);
    std::vector<const platform::data::dialect::Token*> t;
    for (const auto& token : all)
        if (token.significant())
            t.push_back(&token);
    static const QStringList notAlias{"WHERE", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "ON", "USING",
                                      "GROUP", "ORDER", "UNION", "INTERSECT", "EXCEPT", "HAVING", "SET", "VALUES",
                                      "LIMIT", "WINDOW", "NATURAL", "OUTER", "SELECT", "AND", "OR", "THEN", "END"};
    const auto aliasAt = [&](size_t k) -> QString {
        if (k < t.size() && t[k]->isWord("AS"))
            ++k;
        if (k < t.size() && t[k]->kind == TokenKind::Word && !notAlias.contains(t[k]->upper) &&
            !(k + 1 < t.size() && (t[k + 1]->isPunct(".") || t[k + 1]->isPunct("("))))
            return t[k]->upper;
        return {};
    };
    std::vector<Scope> scopes;
    std::vector<int> current{-1};  // the SELECT open at each depth of parentheses
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i]->isPunct("(")) {
            current.push_back(-1);
        } else if (t[i]->isPunct(")")) {
            if (current.size() > 1)
                current.pop_back();
            const QString alias = aliasAt(i + 1);
            if (!alias.isEmpty() && current.back() >= 0)
                scopes[size_t(current.back())].insert(alias, QString());
        } else if (t[i]->isWord("SELECT")) {
            scopes.emplace_back();
            current.back() = int(scopes.size()) - 1;
        } else if (i + 2 < t.size() && t[i]->kind == TokenKind::Word && t[i + 1]->isPunct(".") &&
                   t[i + 2]->kind == TokenKind::Word && isSchema(t[i]->upper) && !(i > 0 && t[i - 1]->isPunct("."))) {
            if (current.back() < 0) {  // UPDATE or DELETE: the statement is one scope
                scopes.emplace_back();
                current.back() = int(scopes.size()) - 1;
            }
            const QString table = t[i]->upper + u'.' + t[i + 2]->upper;
            const QString alias = aliasAt(i + 3);
            scopes[size_t(current.back())].insert(alias.isEmpty() ? table : alias, table);
            i += 2;
        }
    }
    return scopes;
}

// The tables a loop of the plan may read: its name in the SELECTs that name most of the loops beside it
// (an alias given to two tables in one statement names the one of its own SELECT).
QSet<QString> tablesOf(const std::vector<Scope>& scopes, const QString& name, const QSet<QString>& siblings)
{
    int best = -1;
    QSet<QString> tables;
    for (const Scope& scope : scopes) {
        if (!scope.contains(name))
            continue;
        int shared = 0;
        for (const QString& s : siblings)
            shared += scope.contains(s);
        if (shared > best) {
            best = shared;
            tables.clear();
        }
        if (shared == best && !scope.value(name).isEmpty())
            tables.insert(scope.value(name));
    }
    return tables;
}

// Whether the loop reads its table whole: a scan, a transient index built on it, or a search on a
// company alone or on an open range of the key.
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
    return key && terms.size() == 1 && openKeyRange.match(terms[0]).hasMatch();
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

QStringList refusedReads(const CatalogStatement& statement, const StatementPlan& plan)
{
    const std::vector<Scope> scopes = scopesOf(plan.sqliteText);
    QHash<int, const PlanRow*> byId;
    QSet<QString> subqueries;  // names the plan gives to sub-selects it materializes or runs as co-routines
    for (const PlanRow& r : plan.rows) {
        byId.insert(r.id, &r);
        static const QRegularExpression sub(QStringLiteral("^(MATERIALIZE|CO-ROUTINE) (\\S+)"));
        const auto m = sub.match(r.detail);
        if (m.hasMatch())
            subqueries.insert(m.captured(2).toUpper());
    }
    static const QRegularExpression loop(QStringLiteral("^(SCAN|SEARCH) (\\S+)(.*)$"));
    auto isLoop = [](const PlanRow& r) {
        return (r.detail.startsWith(QLatin1String("SCAN ")) || r.detail.startsWith(QLatin1String("SEARCH ")) ||
                r.detail.startsWith(QLatin1String("MULTI-INDEX OR"))) &&
               r.detail != QLatin1String("SCAN CONSTANT ROW");
    };

    QStringList refused;
    for (const PlanRow& r : plan.rows) {
        const auto m = loop.match(r.detail);
        if (!m.hasMatch() || !isLoop(r) || !readsWhole(r.detail))
            continue;
        const QString name = m.captured(2).toUpper();
        if (subqueries.contains(name) && !name.contains(u'.'))
            continue;
        QSet<QString> siblings;
        for (const PlanRow& s : plan.rows)
            if (s.parent == r.parent && isLoop(s) && &s != &r)
                siblings.insert(loop.match(s.detail).captured(2).toUpper());
        QStringList large;
        for (const QString& table : tablesOf(scopes, name, siblings))
            if (largeTables().contains(table) && !allowed(statement.name, table))
                large << table;
        if (large.isEmpty())
            continue;
        large.sort();

        bool correlated = false;
        bool inList = false;  // an IN (sub-select): joined to the statement around it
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
        else
            continue;
        refused << QStringLiteral("%1 read whole (%2) %3").arg(large.join(QStringLiteral(" or ")), r.detail, where);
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
