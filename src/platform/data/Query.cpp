/*
 * Reads an SQL statement into the dataset's row store and writes record changes back through an
 * update object. Before each run the text is parsed again if it changed, then the master's values
 * are laid over the parameters, then the statement goes to the session's connection. SQLite is
 * driven through its C interface, other databases through QSqlQuery. The session keeps raw
 * pointers to its queries, so both sides have to undo that link. An apply runs as beginApply(),
 * applyChange() for the changes, then endApply().
 */
#include "platform/data/Query.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Session.h"
#include "platform/data/SqlParams.h"
#include "platform/data/TransactionScope.h"
#include "platform/data/UpdateSql.h"
#include "platform/data/detail/Connection.h"
#include "platform/data/detail/RowStore.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>

namespace platform::data {

namespace {

// Types the columns on the QSqlQuery path. Unsigned int goes to LargeInt because a value such as
// 4294967295 does not fit a signed 32-bit integer, while unsigned short does.
FieldType fieldTypeFromMeta(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort: return FieldType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UInt: return FieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Float;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QByteArray: return FieldType::Blob;
    case QMetaType::QString: return FieldType::String;
    default: return FieldType::Unknown;
    }
}

} // namespace

Query::Query(Session* session, QObject* parent) : Dataset(parent) { setSession(session); }

Query::~Query()
{
    // The session holds this object by raw pointer and would otherwise reach a destroyed query. If
    // the session went first, its destructor has already set session_ to null.
    if (session_)
        std::erase(session_->queries_, this);
}

void Query::setSession(Session* session)
{
    if (session == session_)
        return;
    // Closed while the old session is still attached, since the rows belong to that session's
    // data.
    if (isActive())
        close();
    if (session_)
        std::erase(session_->queries_, this);
    session_ = session;
    if (session_)
        session_->queries_.push_back(this);
}

Session& Query::requireSession() const
{
    if (!session_)
        throw DatabaseError(QStringLiteral("%1: no session").arg(datasetName()));
    return *session_;
}

void Query::setSqlText(const QString& text)
{
    // Splitting at the line feed and dropping one trailing carriage return handles both line
    // endings: "a\r\nb" and "a\nb" both give the lines a and b.
    sql_ = text.split(u'\n');
    for (QString& l : sql_)
        if (l.endsWith(u'\r'))
            l.chop(1);
}

void Query::syncParams()
{
    // sql() hands out a mutable reference, so edits go unannounced; comparing with the lines last
    // parsed is how they are noticed.
    if (paramsParsed_ && parsedSql_ == sql_)
        return;
    const ParsedSql parsed = parseSqlParams(sqlText());
    Params fresh;
    for (const QString& name : parsed.names) {
        Param& p = fresh.add(name);
        // Looks in params_, which still holds the old set until it is replaced below. The whole
        // old parameter is copied, including its spelling of the name. References into the old set
        // must not be kept across a change of the text.
        if (const Param* old = params_.findParam(name))
            p = *old; // a parameter that keeps its name keeps its type and value
    }
    params_ = fresh;
    parsedSql_ = sql_;
    paramsParsed_ = true;
}

Params& Query::params()
{
    // Parsing first lets a caller change the text and assign the new parameters at once.
    syncParams();
    return params_;
}

void Query::takeMasterValues()
{
    if (!master_)
        return;
    for (int i = 0; i < params_.count(); ++i) {
        Param& p = params_[i];
        // A parameter with no field of its name in the master keeps the value the caller gave it.
        if (Field* f = master_->findField(p.name())) {
            const ParamType t = p.dataType();
            // A closed or empty master has no current record, so the detail is read with NULL
            // instead of the values of the last record.
            p.setValue(master_->isActive() && !master_->isEmpty() ? f->value() : QVariant());
            if (t != ParamType::Unknown)
                p.setDataType(t);
        }
    }
}

void Query::setMasterSource(Dataset* master)
{
    // Drops the links to the previous master, which would otherwise go on re-reading this query.
    disconnect(masterMoved_);
    disconnect(masterOpened_);
    master_ = master;
    if (!master)
        return;
    auto follow = [this] {
        // A closed detail stays closed; it picks up the master's values when it is next opened.
        if (!isActive())
            return;
        // needsReopen() compares the text alone and does not notice new master values, so the
        // query is closed explicitly to get a fresh read.
        close();
        open();
    };
    masterMoved_ = connect(master, &Dataset::currentChanged, this, follow);
    masterOpened_ = connect(master, &Dataset::rowsReset, this, follow);
}

int Query::execSql()
{
    syncParams();
    // Has to follow syncParams(), because it walks params_ and would miss parameters that are new
    // in the text.
    takeMasterValues();
    rowsAffected_ = requireSession().connection().exec(sqlText(), params_);
    return rowsAffected_;
}

void Query::openData(detail::RowStore& store)
{
    syncParams();
    takeMasterValues();
    detail::Connection& c = requireSession().connection();
    const QString text = sqlText();
    // Remembers the text these rows come from, for needsReopen().
    openedSql_ = sql_;
    plans_.clear(); // field positions may change with the new layout

    if (!c.isSqlite()) {
        const ParsedSql p = parseSqlParams(text, PlaceholderStyle::Positional);
        QSqlQuery q(c.db);
        q.setForwardOnly(true);
        if (!q.prepare(p.text))
            throw DatabaseError(q.lastError().databaseText(), text);
        // Positional placeholders carry no names, so a name used twice in the text is bound twice,
        // once for each place.
        for (int idx : p.occurrences)
            q.addBindValue(params_.paramByName(p.names.at(idx)).bindValue());
        if (!q.exec())
            throw DatabaseError(q.lastError().databaseText(), text);
        const QSqlRecord rec = q.record();
        std::vector<detail::StoreColumn> cols;
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            FieldType t = fieldTypeFromMeta(f.metaType().id());
            // A number with no decimals and a known length is a whole number. Nine digits reach
            // 999999999, which fits 32 bits, so they become Integer; ten digits may not fit and
            // become LargeInt. Without a length it stays Float.
            if (t == FieldType::Float && f.precision() == 0 && f.length() > 0)
                t = f.length() <= 9 ? FieldType::Integer : FieldType::LargeInt;
            // The Oracle driver gives each name as the server does.
            cols.push_back({f.name(), QString(), t, t == FieldType::String ? int(f.length()) : 0});
        }
        store.setColumns(std::move(cols));
        const int n = int(store.columns.size());
        while (q.next()) {
            const quint32 base = store.newCells();
            for (int i = 0; i < n; ++i)
                store.store(store.cells[base + quint32(i)], q.value(i));
            store.appendRow(base);
        }
        return;
    }

    bool block = false;
    const QStringList& statements = c.rewrite(text, &block);
    if (block)
        throw DatabaseError(QStringLiteral("%1: a block returns no rows").arg(datasetName()), text);
    // One statement is opened, the first. value(0) gives an empty text for an empty list, where an
    // index would fail.
    detail::Statement st(c, statements.value(0));
    if (st.isEmpty())
        throw DatabaseError(QStringLiteral("%1: no statement to open").arg(datasetName()), text);
    st.bindParams(params_);
    sqlite3_stmt* h = st.handle();
    const int n = sqlite3_column_count(h);
    std::vector<detail::StoreColumn> cols;
    cols.reserve(size_t(n));
    const dialect::ResultTypes* typed = nullptr;
    detail::ColumnNames names(text);
    for (int i = 0; i < n; ++i) {
        detail::StoreColumn col;
        col.name = names.display(QString::fromUtf8(sqlite3_column_name(h, i)));
        col.declType = QString::fromUtf8(sqlite3_column_decltype(h, i));
        col.type = detail::fieldTypeFromDecl(col.declType, &col.size);
        // SQLite has a declared type for plain table columns only; for an expression it returns a
        // null pointer, which becomes an empty string here.
        if (col.declType.isEmpty()) {
            // An expression: its type is the statement's, whether it returned rows or not.
            if (!typed)
                typed = &c.resultTypes(text);
            // The sets are keyed by upper-case name, and the first one that has the name decides,
            // in the order dates, decimals, integers, texts.
            const QString upper = col.name.toUpper();
            if (typed->dates.contains(upper))
                col.type = FieldType::DateTime;
            else if (typed->decimals.contains(upper))
                col.type = FieldType::Float;
            else if (typed->integers.contains(upper))
                col.type = FieldType::LargeInt;
            else if (typed->texts.contains(upper))
                col.type = FieldType::String;
        }
        cols.push_back(col);
    }
    store.setColumns(std::move(cols));
    const int width = store.width;
    // The cells grow by many rows at a time and are cut to the rows read at the end.
    size_t used = store.cells.size();
    while (st.step()) {
        // Grows to double the size or by 16 rows, whichever is more. With width 5 and an empty
        // store the first row makes 80 cells; the 17th row needs 85 and makes 160.
        if (used + size_t(width) > store.cells.size()) {
            store.cells.resize(std::max(store.cells.size() * 2, used + size_t(width) * 16));
            store.rows.reserve(store.cells.size() / size_t(width));
        }
        const auto base = quint32(used);
        used += size_t(width);
        // Taken after the resize, which may move the cells. The pointer holds for this row only;
        // rows are remembered by index for the same reason.
        detail::Cell* cell = &store.cells[base];
        for (int i = 0; i < n; ++i, ++cell) {
            // One call into the statement per cell; its value is read here, on the statement's thread, before
            // the next step.
            sqlite3_value* v = sqlite3_column_value(h, i);
            // SQLite types each value and not the column, so the cell follows what the row holds,
            // even where the column's declared type says otherwise.
            switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                cell->i = sqlite3_value_int64(v);
                cell->kind = detail::CellKind::Int;
                break;
            case SQLITE_FLOAT:
                cell->d = sqlite3_value_double(v);
                cell->kind = detail::CellKind::Real;
                break;
            case SQLITE_TEXT: {
                // The text is fetched before its byte count, so that the count is that of the
                // UTF-8 form.
                const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                store.setText(*cell, p, size_t(sqlite3_value_bytes(v)));
                break;
            }
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
                // This QByteArray constructor copies the bytes, which is needed because SQLite's
                // buffer does not outlive the next step.
                store.setBlob(*cell, QByteArray(p, sqlite3_value_bytes(v)));
                break;
            }
            default: cell->kind = detail::CellKind::Null; break;
            }
        }
        // Slots of the row beyond the result's columns must not be left without a kind.
        for (int i = n; i < width; ++i, ++cell)
            cell->kind = detail::CellKind::Null;
        store.appendRow(base);
    }
    // Cuts off the spare cells of the last growth step; the rows appended above all start below
    // this mark.
    store.cells.resize(used);
}

bool Query::writesUpdates() const { return updateObject_ != nullptr; }

void Query::beginApply()
{
    applyTransaction_.reset();
    if (!updateObject_)
        return;
    // With no statement for any kind of change applyChange() returns before it reaches the
    // database, so no transaction is started.
    if (!updateObject_->writes(UpdateKind::Modify) && !updateObject_->writes(UpdateKind::Insert)
        && !updateObject_->writes(UpdateKind::Delete))
        return;
    applyTransaction_ = std::make_unique<TransactionScope>(requireSession());
}

void Query::endApply(bool ok)
{
    // Moved into a local so that the member is empty afterwards even if commit() throws. When ok
    // is false the scope ends without a commit.
    const std::unique_ptr<TransactionScope> scope = std::move(applyTransaction_);
    if (scope && ok)
        scope->commit();
}

void Query::applyChange(UpdateKind kind, const QVariantList& values, const QVariantList& oldValues)
{
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("%1: no update object to write the changes").arg(datasetName()));
    if (!updateObject_->writes(kind))
        return; // this kind of change stays in memory
    const QString text = updateObject_->sqlText(kind);
    detail::Connection& c = requireSession().connection();

    // Maps a parameter name to a field index and a flag for the old value. With a field CODE,
    // OLD_CODE gives its index with true and CODE the same index with false. If no field matches
    // after the prefix is cut, the full name is tried, so a field really called OLD_X is still
    // found.
    auto resolve = [this](const QString& name) -> std::pair<int, bool> {
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            if (const Field* f = findField(name.mid(4)))
                return {f->index(), true};
        if (const Field* f = findField(name))
            return {f->index(), false};
        throw DatabaseError(QStringLiteral("%1: Field '%2' not found").arg(datasetName(), name));
    };

    if (!c.isSqlite()) {
        Params p;
        const ParsedSql parsed = parseSqlParams(text);
        for (const QString& name : parsed.names) {
            const auto [index, old] = resolve(name);
            p.add(name).setValue((old ? oldValues : values).value(index));
        }
        c.exec(text, p);
        return;
    }

    const QStringList& statements = c.rewrite(text);
    for (const QString& sqliteText : statements) {
        detail::Statement st(c, sqliteText);
        if (st.isEmpty())
            continue;
        // Keyed by the rewritten statement, since one update text may become several statements
        // with different parameters. The plans hold field positions and are valid for the current
        // layout only; openData() clears them.
        ApplyPlan& plan = plans_[sqliteText];
        if (!plan.ready) {
            plan.ready = true;
            for (const QString& name : st.parsed().names)
                plan.binds.push_back(resolve(name));
        }
        for (size_t i = 0; i < plan.binds.size(); ++i) {
            const auto [index, old] = plan.binds[i];
            // SQLite numbers its parameters from 1, the list from 0.
            st.bind(int(i) + 1, (old ? oldValues : values).value(index));
        }
        // The statement is run to its end; rows it may return are ignored.
        while (st.step()) {
        }
    }
}

} // namespace platform::data
