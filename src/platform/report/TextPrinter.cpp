/*
 * Collects placed texts into a TextJob and hands it to the sink on closing. Abrir starts the job
 * with one page, the Imp methods and LinhaH write to the last page, Novapagina adds another and
 * Fechar delivers. Writing or adding a page without an open job throws std::logic_error.
 */
#include "platform/report/TextPrinter.h"

#include "platform/report/TextSinks.h"

#include <stdexcept>

namespace platform::report {

TextPrinter::TextPrinter() = default;
TextPrinter::~TextPrinter() = default;

void TextPrinter::Abrir()
{
    if (TamanhoQteLinhas < 1 || TamanhoQteColunas < 1)
        throw std::invalid_argument("text page needs at least one line and one column");
    // The set-up is copied into a new job, so earlier pages are dropped and later changes to the
    // public fields do not affect the open job.
    job_ = TextJob();
    job_.title = title;
    job_.linesPerPage = TamanhoQteLinhas;
    job_.columns = TamanhoQteColunas;
    job_.linesPerInch = TamanhoQteLPP;
    job_.pitch = FonteTamanhoPadrao;
    job_.pages.emplace_back(TamanhoQteLinhas, TamanhoQteColunas);
    open_ = true;
}

TextPage& TextPrinter::page()
{
    if (!open_)
        throw std::logic_error("text print job is not open");
    return job_.pages.back();
}

void TextPrinter::Novapagina()
{
    // Called only for its check that the job is open.
    page();
    job_.pages.emplace_back(job_.linesPerPage, job_.columns);
}

QString TextPrinter::prepare(const QString& text) const { return transliterate ? report::transliterate(text) : text; }

void TextPrinter::ImpF(int linha, int coluna, const QString& texto, TextAttributes fonte)
{
    page().put(linha, coluna, prepare(texto), fonte);
}

void TextPrinter::ImpD(int linha, int coluna, const QString& texto, TextAttributes fonte)
{
    const QString t = prepare(texto);
    // Measured after transliteration, which can lengthen the text: three characters ending at
    // column 10 start at column 8.
    page().put(linha, coluna - int(t.size()) + 1, t, fonte);
}

void TextPrinter::LinhaH(int linha, int colunaInicial, int colunaFinal, QChar ch)
{
    if (colunaFinal < colunaInicial)
        return;
    page().put(linha, colunaInicial, QString(colunaFinal - colunaInicial + 1, ch));
}

void TextPrinter::Fechar()
{
    if (!open_)
        return;
    // Closed before delivery: if the sink throws, the job stays closed, but its pages can still be
    // read through job().
    open_ = false;
    if (sink_)
        sink_->deliver(job_);
}

} // namespace platform::report
