/*
 * SQLite's trace hook feeds trace(), which keeps the text of each outermost statement that
 * isQuery() accepts. start() empties the list and installs the hook, stop() removes it, and
 * runBare() then times the kept texts, as often as it is called. Call stop() before runBare():
 * with the hook still on, the replayed queries would be appended to the list being walked.
 */
#include "OpeningQueries.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

// A query of the opening's own: it reads, and calls none of the server's routines, sequences or setters.
bool isQuery(const QString& sql)
{
    static const QRegularExpression query(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression server(QStringLiteral("\\bORA_(CALL|CALLP|NEXTVAL|SET_\\w+|LOGON)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    return query.match(sql).hasMatch() && !server.match(sql).hasMatch();
}

} // namespace

void OpeningQueries::start()
{
    queries_.clear();
    running_.clear();
    catching_ = true;
    // SQLite keeps this pointer until stop(), so the object must stay where it is while catching.
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &OpeningQueries::trace, this);
}

void OpeningQueries::stop()
{
    // Without a start() of its own, the destructor's stop() would remove a hook that another
    // object set on the connection.
    if (!catching_)
        return;
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    catching_ = false;
}

// A statement begun while another runs is run by it (a stand-in's, a function's): only the outermost ones
// are the opening's.
int OpeningQueries::trace(unsigned type, void* self, void* p, void* x)
{
    auto* q = static_cast<OpeningQueries*>(self);
    if (type == SQLITE_TRACE_STMT) {
        const char* text = static_cast<const char*>(x);
        if (text && text[0] == '-' && text[1] == '-')
            return 0; // a trigger's part of its statement
        if (q->running_.empty()) {
            auto* stmt = static_cast<sqlite3_stmt*>(p);
            char* expanded = sqlite3_expanded_sql(stmt);
            const QString sql = QString::fromUtf8(expanded ? expanded : "");
            sqlite3_free(expanded);
            if (isQuery(sql))
                q->queries_ << sql;
        }
        q->running_.push_back(p);
    } else if (type == SQLITE_TRACE_PROFILE) {
        const auto it = std::find(q->running_.begin(), q->running_.end(), p);
        // Ends p and whatever began after it. A statement begun before start() is not found, and
        // the empty range erases nothing.
        q->running_.erase(it, q->running_.end());
    }
    return 0;
}

double OpeningQueries::runBare() const
{
    QElapsedTimer clock;
    clock.start();
    for (const QString& sql : queries_) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int c = sqlite3_column_count(stmt) - 1; c >= 0; --c)
                sqlite3_column_value(stmt, c);
            // Back to SQLITE_OK so that the loop steps again; it ends with SQLITE_DONE or an
            // error, from the prepare or a step.
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(QStringLiteral("%1: %2").arg(QString::fromUtf8(sqlite3_errmsg(db_)), sql)
                                         .toStdString());
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace bench
