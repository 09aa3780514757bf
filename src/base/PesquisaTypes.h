#pragma once
// What the callers of the search dialogs pass: the style of a search and the report variant's parameters.
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// pgSingle: the list only; pgWordSearch: the list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// Bound values of the caller's statement, by parameter name.
using PesquisaParametros = std::vector<std::pair<QString, QVariant>>;

// Driving TF_PesquisaGlobal5Report.Open; restored to these defaults after every use.
struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};
