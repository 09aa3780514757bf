#pragma once
// Fixed-width records of the bank files. A record is written from rows of (positions, content), in the
// order of the bank's layout table, and checked as it is built: every field starts right after the one
// before it and fills exactly its positions, and the record has exactly 240 or 400 characters. A return
// record is read by the same positions; a field that does not convert names its line and positions.
#include "boleto/Tipos.h"
#include "boleto/arquivos/DestinoRemessa.h"
#include "boleto/arquivos/LinhasRetorno.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <initializer_list>
#include <stdexcept>

namespace boleto::arquivos {

// What goes into a field; its width is the field's. Build it with the helpers below.
struct Conteudo {
    enum class Tipo : std::uint8_t { Literal, Ajustado, Repetido, Numero, Valor, Data };
    enum class FormatoData : std::uint8_t { ddmmyy, ddmmyyyy, hhmmss };

    Tipo tipo = Tipo::Literal;
    bool esquerda = false;                     // Ajustado
    FormatoData formato = FormatoData::ddmmyy; // Data
    QChar preenchimento = u' ';                // Ajustado, Repetido
    QStringView texto;                         // Literal, Ajustado
    qint64 numero = 0;                         // Numero; Valor in cents
    TDateTime data;                            // Data

    // A literal reads like the table's.
    template <std::size_t N>
    constexpr Conteudo(const char16_t (&literal)[N]) : texto(literal, qsizetype(N - 1))
    {}                                                   // NOLINT
    Conteudo(QStringView literal) : texto(literal) {}    // NOLINT
    Conteudo(const QString& literal) : texto(literal) {} // NOLINT
    constexpr explicit Conteudo(Tipo t) : tipo(t) {}

    static Conteudo ajustado(QStringView valor, bool esquerda, QChar preenchimento)
    {
        Conteudo c(Tipo::Ajustado);
        c.texto = valor;
        c.esquerda = esquerda;
        c.preenchimento = preenchimento;
        return c;
    }
    static constexpr Conteudo repetido(QChar caractere)
    {
        Conteudo c(Tipo::Repetido);
        c.preenchimento = caractere;
        return c;
    }
    static constexpr Conteudo comNumero(Tipo tipo, qint64 valor)
    {
        Conteudo c(tipo);
        c.numero = valor;
        return c;
    }
    static constexpr Conteudo comData(TDateTime valor, FormatoData formato)
    {
        Conteudo c(Tipo::Data);
        c.data = valor;
        c.formato = formato;
        return c;
    }
};

// Name(n): right-aligned, filled with "0" (the engine's Formatar; a longer value keeps its last digits).
inline Conteudo num(const QString& valor) { return Conteudo::ajustado(valor, false, u'0'); }
// Name(n, left, blanks).
inline Conteudo esq(const QString& valor) { return Conteudo::ajustado(valor, true, u' '); }
// Name(n, left) filled with "0" on the right (the postcode).
inline Conteudo esqZeros(const QString& valor) { return Conteudo::ajustado(valor, true, u'0'); }
// Name(n) right-aligned, filled with blanks.
inline Conteudo dirBrancos(const QString& valor) { return Conteudo::ajustado(valor, false, u' '); }
constexpr Conteudo brancos() { return Conteudo::repetido(u' '); }
constexpr Conteudo zeros() { return Conteudo::repetido(u'0'); }
// A whole number, right-aligned with "0"; a longer one keeps its last digits, as the fill does.
constexpr Conteudo inteiro(qint64 valor) { return Conteudo::comNumero(Conteudo::Tipo::Numero, valor); }
// An amount in whole cents, right-aligned with "0". One that is negative or does not fit is refused.
inline Conteudo centavos(Currency valor) { return Conteudo::comNumero(Conteudo::Tipo::Valor, valor.cents()); }
constexpr Conteudo ddmmyy(TDateTime data) { return Conteudo::comData(data, Conteudo::FormatoData::ddmmyy); }
constexpr Conteudo ddmmyyyy(TDateTime data) { return Conteudo::comData(data, Conteudo::FormatoData::ddmmyyyy); }
constexpr Conteudo hhmmss(TDateTime data) { return Conteudo::comData(data, Conteudo::FormatoData::hhmmss); }

struct Campo {
    int inicio; // first position, counted from 1
    int fim;    // last position
    Conteudo conteudo;
};

// The record of the given width (240 or 400) from its fields, written to destino. A field that does not
// land on its positions is a fault of the layout in the code (std::logic_error).
void registro(DestinoRemessa destino, int largura, std::initializer_list<Campo> campos);
QString registro(int largura, std::initializer_list<Campo> campos);
// The same from runs of fields that follow each other, for a record whose layout several banks share in part.
void registroEmPartes(DestinoRemessa destino, int largura, std::initializer_list<std::initializer_list<Campo>> partes);

// A field of a return file that does not convert: names the line, the positions and the text.
class ErroConversao : public std::runtime_error {
public:
    ErroConversao(int linha, int inicio, int fim, const QString& texto, const char* oQue);
};

// One line of a return file, read by positions. A line shorter than the positions read gives a shorter or
// empty text; nothing is read past its end. A line of the file's bytes is read as the code page reads it.
class LeitorRegistro {
public:
    // numeroLinha counts from 1, for the messages.
    LeitorRegistro(LinhaRetorno linha, int numeroLinha) : linha_(linha), numero_(numeroLinha) {}
    LeitorRegistro(const QString& linha, int numeroLinha) : LeitorRegistro(LinhaRetorno(linha), numeroLinha) {}

    // A copy of its own: the line may be part of the file's bytes or text.
    QString texto(int inicio, int fim) const;
    // The same text, or repetido itself when the field holds its characters: the titles of one file share
    // what each line repeats (the payee's account) instead of each keeping a copy. A text that differs from
    // repetido is one of textoRepetido's, which the titles after it share in turn.
    QString texto(int inicio, int fim, const QString& repetido) const;
    QString aparado(int inicio, int fim) const;
    // Whether the field holds exactly the plain ASCII text.
    bool igual(int inicio, int fim, QLatin1StringView esperado) const;

    // The field trimmed, as a whole number (an optional sign and digits).
    int inteiro(int inicio, int fim) const;
    // The field's digits as whole cents; aparar trims blanks first.
    Currency valor(int inicio, int fim, bool aparar = false) const;
    // Day, month and two-digit year (above 69 in the 1900s, else in the 2000s), or four-digit year. A field
    // of zeros or of blanks only is a date not set (0).
    TDateTime ddmmyy(int inicio) const { return data(inicio, 6); }
    TDateTime ddmmyyyy(int inicio) const { return data(inicio, 8); }

    int numeroLinha() const { return numero_; }

private:
    TDateTime data(int inicio, int largura) const;
    // Calls f with the field's characters, bytes or text, as a string view; empty past the end of the line.
    template <class F>
    decltype(auto) comCampo(int inicio, int fim, F&& f) const;

    LinhaRetorno linha_;
    int numero_;
};

} // namespace boleto::arquivos
