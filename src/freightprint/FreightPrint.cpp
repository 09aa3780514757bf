/*
 * Prints the selected freight bills as one job, with an edition's page function called for each
 * bill. The widget entry points first find the list interface on the form and then call the
 * overloads that take it, which choose the page length and the layout. The common routine sets up
 * the printer, walks through the bookmarks, closes the job and re-reads the list, in that order.
 */
#include "freightprint/FreightPrint.h"

#include "freightprint/FreightEditions.h"
#include "freightprint/FreightListForm.h"

#include <QWidget>

#include <exception>
#include <stdexcept>

namespace {

FreightListForm& freightList(QWidget* form, const char* edition)
{
    // qobject_cast gives null both for a null widget and for one that does not implement the
    // interface, so either ends in this error.
    auto* list = qobject_cast<FreightListForm*>(form);
    if (!list)
        throw std::runtime_error(std::string("Impressão de conhecimentos de frete (edição ") + edition
                                 + "): o formulário recebido não é a lista de fretes.");
    return *list;
}

// Page set-up, one page per selected bill, and the clean-up that runs in every case: the job is closed
// and the list re-read even after an error, and the first error is the one the caller gets.
void imprimeSelecionados(FreightListForm& form, platform::data::Session& db, int linhasPorPagina,
                         void (*imprimePagina)(FreightListForm&, platform::data::Session&))
{
    platform::report::TextPrinter& rd = form.RDprint1();
    // The page measures are set before the job is opened. The editions differ only in the number
    // of lines; pitch and the 140 columns are shared.
    rd.TamanhoQteLPP = 6;
    rd.FonteTamanhoPadrao = platform::report::Pitch::Cpi17;
    rd.TamanhoQteColunas = 140;
    rd.TamanhoQteLinhas = linhasPorPagina;
    rd.Abrir();

    // Holds the first error only: if a page fails and closing fails as well, the page's error is
    // rethrown and the other is dropped.
    std::exception_ptr failure;
    try {
        const QList<platform::data::Bookmark> selecionados = form.selectedBookmarks();
        for (qsizetype i = 0; i < selecionados.size(); ++i) {
            form.Q_Fretes().gotoBookmark(selecionados[i]);
            // The break comes before each page but the first, so three bills need two breaks and
            // no blank page follows the last.
            if (i > 0)
                rd.Novapagina();
            imprimePagina(form, db);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        rd.Fechar();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // The list is re-read only after the last bookmark has been used, because this closes and
    // reopens Q_Fretes.
    try {
        form.AtualizaListaFretes();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void Impressao_Frete_CTRC_Colmisto(FreightListForm& form, platform::data::Session& db)
{
    imprimeSelecionados(form, db, 36, freightprint::imprimePaginaColmisto);
}

void Impressao_Frete_CTRC_Druvane(FreightListForm& form, platform::data::Session& db)
{
    imprimeSelecionados(form, db, 48, freightprint::imprimePaginaDruvane);
}

void Impressao_Frete_CTRC_Colmisto(QWidget* form, platform::data::Session& db)
{
    Impressao_Frete_CTRC_Colmisto(freightList(form, "Colmisto"), db);
}

void Impressao_Frete_CTRC_Druvane(QWidget* form, platform::data::Session& db)
{
    Impressao_Frete_CTRC_Druvane(freightList(form, "Druvane"), db);
}
