#pragma once
// The slip forms on their devices: the preview window, the form's printer, the PDF file.
#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;

namespace platform::report {
class Report;
}

namespace boleto {

class FormularioBoleto;
class TgbTitulo;

// Shows the form's pages in the preview window (through the dialog service) until it is closed; the
// window prints on the form's printer and saves the slip as a PDF file.
void visualizarFormulario(FormularioBoleto& form);

// A prepared page (from 1) at 96 dpi in black and white, or the part origem of it (design units) stretched
// to tamanho. Text is drawn without antialiasing, so that small captions keep their strokes, and the
// page is drawn straight at that size, so that the bars are resampled once.
QImage imagemMonocromatica(const platform::report::Report& relatorio, int pagina, const QRectF& origem = {},
                           const QSize& tamanho = {});

// Prints the form on its printer (the system's default one when the form names none).
void imprimirFormulario(FormularioBoleto& form);

// A step run on every slip printer after its set-up, just before printing; tests send the prints to a
// file with it. An empty one removes it.
void definirPreparoImpressora(std::function<void(QPrinter&)> preparo);

// The first of the printers whose upper-cased name holds "PDF"; the current one when none does.
QString impressoraPDF(const QStringList& impressoras, const QString& atual);

// "Tit", the our-number, the document number, the moment's digits (ddmmyyyyhhnnss) and ".pdf"; a
// character that may not stand in a file name (a path separator, a control character, <>:"|?*) becomes "_".
QString MontarNomeArquivoPDF(const TgbTitulo& titulo, const QDateTime& momento);

// Writes the form's pages into a new file of that name in the folder, readable by its owner only (a slip
// holds the payer's tax number and address); when the name is taken, "-2", "-3" ... go before ".pdf".
// Returns the file's path; a file it could not complete is removed.
QString ExportarPDF(FormularioBoleto& form, const QString& pasta, const QString& nome);

} // namespace boleto
