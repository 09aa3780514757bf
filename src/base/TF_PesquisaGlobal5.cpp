/*
 * Runs the caller's statement with its parameters and order, and returns one column of the row the
 * user picks. Open prepares the query and the panel before showing the dialog, and Busca applies
 * the criterion and may pick the row itself. A column named ROWID may be selected by the statement
 * but is kept out of the grid.
 */
#include "base/TF_PesquisaGlobal5.h"

#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QPushButton>

namespace {
const QString kRowid = QStringLiteral("ROWID");
}

QStringList TF_PesquisaGlobal5::operadores()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : PesquisaDialogo(QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                      QStringLiteral("Localiza um registro"), operadores(), owner)
{
    B_Localiza = botaoBusca_;
    // Hooked to the open event, so the column is hidden again whenever the query is reopened.
    Query->afterOpen.add([this](platform::data::Dataset&) { escondeRowid(); });
    platform::ui::connectGuarded(DBGrid1, &platform::ui::DataGrid::titleClicked, this,
                                 [this](int, const QString& field) { CliqueTitulo(field); });
}

void TF_PesquisaGlobal5::escondeRowid()
{
    for (const QString& name : Query->fieldNames())
        if (name.toUpper() == kRowid)
            DBGrid1->setColumnVisible(name, false);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField, const PesquisaParametros& Parametros)
{
    // Ends the search on a cancel and on an exception too, after the result has been read.
    struct Encerra {
        TF_PesquisaGlobal5* form;
        ~Encerra() { form->encerra(); }
    } encerra{this};
    abreConsulta(pesquisa::framed(SQL, OrderField), Parametros);
    preparaPainel(Style, DefaultField, DefaultOperator, {kRowid});
    if (showModal() != int(platform::ui::Answer::Ok))
        return {};
    return valorColuna(ResultField);
}

void TF_PesquisaGlobal5::Busca()
{
    aplicaCriterio();
    // Exactly one row is accepted without a click; with no rows the dialog stays open for another
    // try.
    if (Query->recordCount() == 1)
        B_OKClick();
    else if (Query->recordCount() > 1)
        Query->first();
}
