#pragma once
// The statement catalogue: every statement a program runs, under a name that says where it runs, so that
// one test can prepare them all on the database and read their plans. Each folder that holds SQL lists
// its statements in functions of its own (see a folder's Statements.h); the SQL stays in the constants the
// code runs, the catalogue only points at them.
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace platform::data {

enum class Runs {
    OnDemand,    // when the user asks (a button, a search, a save)
    EveryOpening // each time its screen opens or its list is refreshed: it must never read a large table whole
};

struct CatalogStatement {
    using Markers = std::vector<std::pair<QString, QString>>;

    CatalogStatement(QString name, QString sql, Runs runs = Runs::OnDemand, Markers markers = {})
        : name(std::move(name)), sql(std::move(sql)), runs(runs), markers(std::move(markers))
    {}
    CatalogStatement(const char* name, const char* sql, Runs runs = Runs::OnDemand, Markers markers = {})
        : CatalogStatement(QString::fromUtf8(name), QString::fromUtf8(sql), runs, std::move(markers))
    {}
    CatalogStatement(const char* name, QString sql, Runs runs = Runs::OnDemand, Markers markers = {})
        : CatalogStatement(QString::fromUtf8(name), std::move(sql), runs, std::move(markers))
    {}

    QString name; // "TF_Romaneio.Q_Romaneio": the screen or routine, and the dataset or constant
    QString sql;  // the Oracle text as the code holds it, its markers included
    Runs runs;
    Markers markers; // each marker of the text and what the code puts there by default

    // The text that runs: every marker replaced by its default text.
    QString text() const
    {
        QString out = sql;
        for (const auto& [marker, replacement] : markers)
            out.replace(marker, replacement);
        return out;
    }
};

using StatementList = std::vector<CatalogStatement>;

// The statements of several lists, in order (a folder's all()).
inline StatementList gather(std::initializer_list<StatementList (*)()> lists)
{
    StatementList out;
    for (StatementList (*list)() : lists)
        for (CatalogStatement& s : list())
            out.push_back(std::move(s));
    return out;
}

} // namespace platform::data
