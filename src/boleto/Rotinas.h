#pragma once
// The engine's field and check-digit routines, shared by the bank rules, the slip layouts and the
// collection files. All are pure functions of their arguments.
#include "boleto/Tipos.h"

#include <QChar>
#include <QString>

namespace boleto {

inline constexpr bool kEsquerda = true; // text first, fill after
inline constexpr bool kDireita = false; // fill first, text after

// The text upper-cased, trimmed, with accented capitals folded to their letter and any other character
// outside the slips' set turned into a blank, then fitted to the width: left-aligned it keeps its first
// characters and is filled after them, right-aligned it keeps its last ones and is filled before. A fill
// that is not a digit or an ASCII letter becomes a blank.
QString Formatar(const QString& texto, int largura, bool alinharEsquerda = kEsquerda, QChar preenchimento = u' ');
// The same, written into the largura bytes at destino (the files build their records this way, without a
// text per field): the result is always plain ASCII.
void FormatarEm(char* destino, QStringView texto, int largura, bool alinharEsquerda = kEsquerda,
                QChar preenchimento = u' ');

// The value through an edit mask ("!000\.000\.000\-00;0; " for a CPF); see platform::report::formatMaskText.
QString FormatarMascara(const QString& mascara, const QString& valor);

// Outside text for a message: control characters as \xNN, so that they show and a NUL does not end it.
QString TextoVisivel(const QString& texto);

// Whether every character is an ASCII digit (an empty text has none that is not).
inline bool SoDigitos(QStringView texto)
{
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The text from its first minus sign or digit 1 to 9 on ("" when it has none).
QString RemoverZerosEsquerda(const QString& texto);

// The digit at position i of a text of digits; any other character raises ConversionError naming the text.
inline int digitoEm(const QString& numero, int i)
{
    const char16_t u = numero[i].unicode();
    if (u < u'0' || u > u'9')
        throw ConversionError(numero);
    return u - u'0';
}

// Check digits over a text of digits, read from its last digit; any other character raises ConversionError.
// Weights 2, 1, 2 ...; the digits of the products are added; 10 minus the sum modulo 10, 0 for a multiple of 10.
QString Modulo10(const QString& numero);
// Weights 2 .. base, again from 2; with resto the sum modulo 11, else 11 minus it and 0 for remainders 0 and 1.
QString Modulo11(const QString& numero, int base = 9, bool resto = false);
QString Modulo11Padrao(const QString& numero);
// As Modulo11, but remainder 0 gives 1 and remainder 1 gives 0.
QString Modulo11Alternativo(const QString& numero, int base = 9, bool resto = false);
// Read from the first digit on, each digit times the digit at its place in "019731973197319731973"; the sum
// modulo 10 (not its complement). At most 21 digits.
int Modulo10PesosFixos(const QString& numero);

// The barcode's due-date factor: days since 07/10/1997, and from 22/02/2025 on days since then plus 1000.
// The time of day does not count. Decimal text; outside 0 to 9999 for dates the barcode cannot hold.
QString CalcularFatorVencimento(TDateTime data);
// The same factor as a number.
qint64 FatorVencimento(TDateTime data);

} // namespace boleto
