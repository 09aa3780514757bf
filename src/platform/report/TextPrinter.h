#pragma once
// The dot-matrix print job as the print routines drive it: set the page, open, place texts at line
// and column, new page, close. Closing hands the pages to the job's sink (preview, file, raw queue).
#include "platform/report/TextPage.h"

#include <memory>

namespace platform::report {

class TextJobSink;

class TextPrinter {
public:
    TextPrinter();
    ~TextPrinter();

    // Page set-up, read when the job opens.
    int TamanhoQteLPP = 6; // lines per inch
    Pitch FonteTamanhoPadrao = Pitch::Cpi10;
    int TamanhoQteLinhas = 66;  // lines per page
    int TamanhoQteColunas = 80; // columns per line

    QString title;             // job title (queue and preview)
    bool transliterate = true; // accents to plain ASCII, for printers without a code page

    // Where Fechar hands the job; none keeps it only in job().
    void setSink(std::shared_ptr<TextJobSink> sink) { sink_ = std::move(sink); }

    void Abrir();
    void Novapagina();
    // Text starting at the column; the page clips what falls outside it.
    void ImpF(int linha, int coluna, const QString& texto, TextAttributes fonte = {});
    void Imp(int linha, int coluna, const QString& texto) { ImpF(linha, coluna, texto); }
    // Text right-aligned, its last character at the column.
    void ImpD(int linha, int coluna, const QString& texto, TextAttributes fonte = {});
    // A horizontal line of `ch` from one column to another, both included.
    void LinhaH(int linha, int colunaInicial, int colunaFinal, QChar ch = QLatin1Char('-'));
    // Ends the job and delivers it; a job that is not open is left alone. Errors of the sink propagate.
    void Fechar();

    bool isOpen() const { return open_; }
    int pageNumber() const { return int(job_.pages.size()); }
    const TextJob& job() const { return job_; }

private:
    TextPage& page();
    QString prepare(const QString& text) const;

    TextJob job_;
    bool open_ = false;
    std::shared_ptr<TextJobSink> sink_;
};

} // namespace platform::report
