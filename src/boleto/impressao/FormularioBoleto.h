#pragma once
// What the four slip forms share: an A4 report in pixels at 96 per inch with the four copies of a slip as
// bands (delivery receipt, payer's receipt, registration sheet, compensation slip), components reached
// by their design names, the banks' logo images of each copy, and the printer the form prints on.
#include "boleto/Tipos.h"
#include "boleto/impressao/Componentes.h"

#include "platform/report/Report.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace boleto {

// The copies, in print order.
enum Copia { cEntrega, cRecibo, cFicha, cCompensacao };

// What the copy's component names end in: "Entrega", "", "2", "3".
QString sufixo(Copia copia);

// The picture in black and white as a threshold makes it (QImage::convertToFormat, ThresholdDither).
QImage monocromatica(const QImage& imagem);

// A text made from a value, kept with it: a form filled title after title makes it again only for a
// title whose value differs from the last one's.
template <class V>
class TextoLembrado {
public:
    template <class F>
    const QString& operator()(const V& valor, F fazer)
    {
        if (!de_ || !(*de_ == valor)) {
            texto_ = fazer(valor);
            de_ = valor;
        }
        return texto_;
    }

private:
    std::optional<V> de_;
    QString texto_;
};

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

    // The fill's texts of the last title's dates, amount and payer.
    struct Lembrados {
        TextoLembrado<QDate> hoje;
        TextoLembrado<TDateTime> vencimento;
        TextoLembrado<TDateTime> emissao;
        TextoLembrado<Currency> valor;
        TextoLembrado<std::pair<int, QString>> documentoSacado; // kind of registration, number
        TextoLembrado<std::array<QString, 3>> ruaSacado;        // street, number, complement
        TextoLembrado<std::array<QString, 4>> cidadeSacado;     // postcode, district, city, state
        TextoLembrado<QString> localPagamento;                  // upper-cased
        TextoLembrado<QString> nomeCedente;                     // upper-cased
        TextoLembrado<QString> nomeSacado;                      // upper-cased
    } lembrados;

    // Components by design name; a name the form does not have is a fault of the form (std::logic_error).
    bool existe(const QString& nome) const;
    platform::report::Label& rotulo(const QString& nome) const;
    platform::report::Memo& memo(const QString& nome) const;
    platform::report::ImageItem& imagem(const QString& nome) const;
    // The same by a name literal and the copy whose suffix it takes, looked up once per form and then
    // by the literal's address: a form filled title after title builds no names. A fill asks for its
    // components in the same order title after title, so each is first looked for where the last fill
    // had it; comecaPreenchimento starts that order again.
    void comecaPreenchimento() const { proximo_ = 0; }
    platform::report::Label& rotulo(const char* nome, Copia copia) const
    {
        return resolvido<platform::report::Label>(nome, copia);
    }
    platform::report::Memo& memo(const char* nome, Copia copia) const
    {
        return resolvido<platform::report::Memo>(nome, copia);
    }
    platform::report::ImageItem& imagem(const char* nome, Copia copia) const
    {
        return resolvido<platform::report::ImageItem>(nome, copia);
    }

    // Sets the printable's type size. A font of another size is made once per form and then shared, so
    // that a form filled title after title makes no font, nor has one resolved again, for each title.
    void tamanhoFonte(platform::report::ReportItem& item, double pontos);

    // Whether the form shows the bank by a logo (in any copy).
    bool temLogo(const QString& codigoBanco) const;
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
        platform::report::ImageItem* imagem;
        QString codigoBanco;
        QImage figura; // the bank's picture, put back for each fill
    };
    std::vector<Logo> logos_;
    struct FonteDeTamanho {
        QFont de; // the font it was made from
        QFont com;
    };
    std::vector<FonteDeTamanho> fontes_;

    // The next look-up of the last fill's order, in line: a fill makes some seventy a title.
    template <class T>
    T& resolvido(const char* nome, Copia copia) const
    {
        if (proximo_ < ordem_.size()) {
            const Resolvido& r = ordem_[proximo_];
            if (r.chave.nome == nome && r.chave.copia == copia) {
                ++proximo_;
                return static_cast<T&>(*r.item);
            }
        }
        return procurado<T>(nome, copia);
    }
    template <class T>
    T& procurado(const char* nome, Copia copia) const;
    struct Chave {
        const char* nome;
        Copia copia;
        bool operator==(const Chave& outra) const { return nome == outra.nome && copia == outra.copia; }
    };
    struct HashChave {
        size_t operator()(const Chave& c) const { return std::hash<const void*>()(c.nome) ^ size_t(c.copia); }
    };
    mutable std::unordered_map<Chave, platform::report::ReportItem*, HashChave> resolvidos_;
    struct Resolvido {
        Chave chave;
        platform::report::ReportItem* item;
    };
    mutable std::vector<Resolvido> ordem_; // the last fill's look-ups, in its order
    mutable size_t proximo_ = 0;
    // The bars that repintaBarras last found, the band it found them in and their place there.
    platform::report::Band* bandaBarras_ = nullptr;
    platform::report::ImageItem* barras_ = nullptr;
    size_t indiceBarras_ = 0;
};

} // namespace boleto
