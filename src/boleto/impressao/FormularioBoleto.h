#pragma once
// What the four slip forms share: an A4 report in pixels at 96 per inch with the four copies of a slip as
// bands (delivery receipt, payer's receipt, registration sheet, compensation slip), components reached
// by their design names, the banks' logo images of each copy, and the printer the form prints on.
#include "boleto/impressao/Componentes.h"

#include "platform/report/Report.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace boleto {

// The copies, in print order.
enum Copia { cEntrega, cRecibo, cFicha, cCompensacao };

// What the copy's component names end in: "Entrega", "", "2", "3".
QString sufixo(Copia copia);

class FormularioBoleto {
public:
    virtual ~FormularioBoleto() = default;
    FormularioBoleto(const FormularioBoleto&) = delete;
    FormularioBoleto& operator=(const FormularioBoleto&) = delete;

    const QString& nome() const { return Relatorio.name(); }

    platform::report::Report Relatorio;
    platform::report::Band* QRBandComprovanteEntrega = nullptr; // title band
    platform::report::Band* QRSubDetail1 = nullptr;             // sub-detail of the report
    platform::report::Band* QRFichaRegistro = nullptr;          // sub-detail of the report
    platform::report::Band* bandDetalhe = nullptr;              // summary band

    // The printer the form prints on: a name of the installed printers; "" is the system's default one.
    QString Impressora;

    platform::report::Band& banda(Copia copia) const;

    // Components by design name; a name the form does not have is a fault of the form (std::logic_error).
    bool existe(const QString& nome) const;
    platform::report::Label& rotulo(const QString& nome) const;
    platform::report::Memo& memo(const QString& nome) const;
    platform::report::ImageItem& imagem(const QString& nome) const;

    // Whether the form shows the bank by a logo (in any copy).
    bool temLogo(const QString& codigoBanco) const;
    // The logo image of the bank in the copy, "" when the copy has none for it.
    QString imagemLogo(const QString& codigoBanco, Copia copia) const;
    // Empties every logo image of the copy.
    void esvaziaLogos(Copia copia);
    // Puts the bank's picture back into its logo image of the copy; null when the copy has none.
    platform::report::ImageItem* recolocaLogo(const QString& codigoBanco, Copia copia);

protected:
    // The report with its four bands of the given heights.
    FormularioBoleto(const QString& nome, double entrega, double recibo, double ficha, double compensacao);

    // A logo image carrying the bank's picture; unscaled pictures are drawn at their own size.
    void acrescentaLogo(Copia copia, const char* imagem, const QString& codigoBanco, const QRectF& lugar,
                        bool esticada);

    // The compensation slip's BeforePrint: repaints the bar image as sharp black and white; the band prints.
    void repintaBarras(platform::report::Band& banda, bool& imprime);

private:
    struct Logo {
        Copia copia;
        QString imagem;
        QString codigoBanco;
    };
    std::vector<Logo> logos_;
};

} // namespace boleto
