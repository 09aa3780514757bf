#pragma once
// What the bank rules share: field fitting, the check-digit rules that are not plain Modulo 10 or 11,
// the our-number's fit into a free field, the slip texts of a duplicata, and how a bank answers for its files.
#include "boleto/RegistroBancos.h"
#include "boleto/Rotinas.h"
#include "boleto/TgbTitulo.h"

#include <QString>

#include <algorithm>

namespace boleto::bancos {

// A field right-aligned and filled with "0" to n places: longer values keep their last n characters.
inline QString F(const QString& valor, int n) { return Formatar(valor, n, kDireita, u'0'); }
// A field left-aligned to n places, filled after it (with "0" unless another fill is given).
inline QString FL(const QString& valor, int n, QChar preenchimento = u'0')
{
    return Formatar(valor, n, kEsquerda, preenchimento);
}

// The our-number fitted to n places for a free field. Cutting leading zeros is fine; a number whose
// significant digits do not fit is refused rather than put into the barcode cut.
// texto is what goes into the field (the title's NossoNumero as a rule); the message names the title's.
QString nossoNumeroNoCampo(const QString& texto, int n, const TgbTitulo& titulo, const QString& codigoBanco);
// The same into campo, whose room a file's writer keeps from title to title.
const QString& nossoNumeroNoCampo(QString& campo, const QString& texto, int n, const TgbTitulo& titulo,
                                  const QString& codigoBanco);

// Modulo 11 base 7 by its remainder: 0 gives "0", 1 gives "P", else 11 minus it.
QString regraP(const QString& numero);
// Modulo 11 base 9 by its remainder: 0 gives "1", 1 gives "0", else 11 minus it.
QString regraZeroUm(const QString& numero);
// The fixed-weight sum s of Modulo10PesosFixos: 0 when s is 0, else 10 minus s.
QString regraPesosFixos(const QString& numero);

// The payee code's width on the slips of several banks: its stored length, at least 7.
inline int larguraCedente(const TgbCedente& cedente) { return std::max(7, int(cedente.CodigoCedente.size())); }

// The agency and payee box most slips print: agency(4) "-" its digit "/" payee code(largura) "-" its digit.
QString agenciaCedente(const TgbCedente& cedente, int largura);

// The two-digit year a bank puts into its numbers: the document's year, today's when it has no date, so
// that a slip printed again in another year keeps its numbers.
QString anoDocumento(const TgbTitulo& titulo);

// The bank-use text written only when the account has one: UsoBanco(n); else the slip's own.
QString usoQuandoInformado(const TgbContaBancaria& conta, int n, const QString& doBoleto);

// The slip of a duplicata ("DM"), which most banks print: the agency and payee box, the our-number and
// the portfolio in the bank's own layout, and the bank-use box.
TextosBoleto textosDuplicata(TextosBoleto textos, const QString& agenciaCedente, const QString& nossoNumero,
                             const QString& carteira, const QString& usoBanco);

// Banks without file support either refuse both files with a message naming the bank (code and name;
// a few return refusals say "arquivo remessa", as those banks always have) ...
enum class TextoRetorno { Retorno, Remessa };
void recusaArquivos(OperacoesBanco& banco, const QString& codigo, const QString& nome,
                    TextoRetorno texto = TextoRetorno::Retorno);
// ... or answer false to both and leave the collection and the lines as they are.
void ignoraArquivos(OperacoesBanco& banco);
// Or the bank exchanges Itaú's 400-position files, with their own code and name in them.
void arquivos400Itau(OperacoesBanco& banco, const QString& codigo, const QString& nome);

} // namespace boleto::bancos
