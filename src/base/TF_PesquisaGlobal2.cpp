/*
 * Wraps the caller's statement, lets the user narrow it by field and operator, and returns one
 * column of the chosen row. Open runs the statement, sets up the panel and shows the dialog; the
 * search button and title clicks work on the same query through the base class.
 */
#include "base/TF_PesquisaGlobal2.h"

#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QLineEdit>
#include <QPushButton>

QStringList TF_PesquisaGlobal2::operadores()
{
    // The first three entries stand in another order than in TF_PesquisaGlobal5, so a position
    // from one to three means a different operator there.
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : PesquisaDialogo(QStringLiteral("F_PesquisaGlobal2"), QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                      {}, operadores(), owner)
{
    B_Pesquisa = botaoBusca_;
    botaoSegueValor_ = false;
    platform::ui::connectGuarded(DBGrid1, &platform::ui::DataGrid::titleClicked, this,
                                 [this](int, const QString& field) { CliqueTitulo(field); });
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // Runs encerra() on each way out, after valorColuna has read the row.
    struct Encerra {
        TF_PesquisaGlobal2* form;
        ~Encerra() { form->encerra(); }
    } encerra{this};
    abreConsulta(pesquisa::framed(SQL), {});
    preparaPainel(Style, DefaultField, DefaultOperator);
    if (showModal() != int(platform::ui::Answer::Ok))
        return {};
    return valorColuna(ResultField);
}

void TF_PesquisaGlobal2::Busca() { aplicaCriterio(); }

void TF_PesquisaGlobal2::onShow()
{
    // The grid takes the focus when the search box cannot.
    if (platform::ui::setFocusIfCan(Word_Search))
        Word_Search->selectAll();
    else
        platform::ui::setFocusIfCan(DBGrid1);
}
