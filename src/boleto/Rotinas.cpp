#include "boleto/Rotinas.h"

#include "platform/report/ValueFormat.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace boleto {

namespace {

// Blank, digits, ASCII letters and the 31 signs, by ASCII code.
constexpr std::array<bool, 128> kPermitidos = [] {
    std::array<bool, 128> tabela{};
    for (const char c : std::string_view("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<> "))
        tabela[std::size_t(c)] = true;
    for (char c = '0'; c <= '9'; ++c)
        tabela[std::size_t(c)] = true;
    for (char c = 'A'; c <= 'Z'; ++c) {
        tabela[std::size_t(c)] = true;
        tabela[std::size_t(c - 'A' + 'a')] = true;
    }
    return tabela;
}();

bool permitido(QChar c) { return c.unicode() < 128 && kPermitidos[c.unicode()]; }

QChar semAcento(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'À' && u <= u'Ä')
        return u'A';
    if (u == u'Ç')
        return u'C';
    if (u >= u'È' && u <= u'Ë')
        return u'E';
    if (u >= u'Ì' && u <= u'Ï')
        return u'I';
    if (u == u'Ñ')
        return u'N';
    if (u >= u'Ò' && u <= u'Ö')
        return u'O';
    if (u >= u'Ù' && u <= u'Ü')
        return u'U';
    return u' ';
}

// Blanks and control characters at both ends go.
inline QStringView aparar(QStringView s)
{
    while (!s.isEmpty() && s.front().unicode() <= u' ')
        s = s.sliced(1);
    while (!s.isEmpty() && s.back().unicode() <= u' ')
        s.chop(1);
    return s;
}

// A character of the text once upper-cased: allowed as it is, else folded.
QChar limpo(QChar maiuscula) { return permitido(maiuscula) ? maiuscula : semAcento(maiuscula); }

// What each Latin-1 character becomes, worked out once (plain ASCII); 0x80 for "ß", which upper-cases
// into two.
const std::array<unsigned char, 256> kLatin1Limpo = [] {
    std::array<unsigned char, 256> t{};
    for (char16_t u = 0; u < 256; ++u)
        t[u] = u == u'ß' ? 0x80 : static_cast<unsigned char>(limpo(QChar(u).toUpper()).unicode());
    return t;
}();

// How many of the first n characters went into out, eight at a time, while all eight are plain ASCII that
// the table keeps or upper-cases (blank to "~" but "?"): the digits, names and codes of the files' fields.
qsizetype asciiEmBytes(char* out, const char16_t* texto, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi16(0x20);
    const __m128i ate = _mm_set1_epi16(u'~' - u' ');
    const __m128i interrogacao = _mm_set1_epi16(u'?');
    const __m128i a = _mm_set1_epi16(u'a');
    const __m128i letras = _mm_set1_epi16(u'z' - u'a');
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto + i));
        // Unsigned "at most" as a saturated difference of zero.
        const __m128i imprimivel = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, blank), ate), zero);
        const __m128i aceito = _mm_andnot_si128(_mm_cmpeq_epi16(v, interrogacao), imprimivel);
        if (_mm_movemask_epi8(aceito) != 0xFFFF)
            break;
        const __m128i minuscula = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, a), letras), zero);
        const __m128i maiuscula = _mm_sub_epi16(v, _mm_and_si128(minuscula, blank));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(maiuscula, maiuscula));
    }
#else
    Q_UNUSED(out);
    Q_UNUSED(texto);
    Q_UNUSED(n);
#endif
    return i;
}

// The general way: the whole text upper-cased, then cleaned and fitted.
template <typename C>
Q_NEVER_INLINE void formatarTudo(C* out, QStringView texto, int largura, bool alinharEsquerda, QChar preenchimento)
{
    const QString maiusculas = texto.toString().toUpper();
    QString maiusculo = aparar(maiusculas).toString();
    for (QChar& c : maiusculo)
        c = limpo(c);
    const QString ajustado = alinharEsquerda ? maiusculo.left(largura).leftJustified(largura, preenchimento)
                                             : maiusculo.right(largura).rightJustified(largura, preenchimento);
    for (const QChar c : ajustado.toUpper())
        *out++ = C(c.unicode());
}

// Formatar into the largura places at out (QChar for a text, char for a file's record: the result is
// plain ASCII).
template <typename C>
void formatar(C* out, QStringView texto, int largura, bool alinharEsquerda, QChar preenchimento)
{
    const char16_t f = preenchimento.unicode();
    if (f >= u'a' && f <= u'z')
        preenchimento = QChar(char16_t(f - u'a' + u'A'));
    else if (!((f >= u'0' && f <= u'9') || (f >= u'A' && f <= u'Z')))
        preenchimento = u' ';
    const C fill = C(preenchimento.unicode());

    // The characters kept are those of the text trimmed, from its start or from its end. When each of them
    // upper-cases into one (Latin-1 but "ß"), the others cannot move them: they are folded one by one.
    const char16_t* inicio = texto.utf16();
    const char16_t* fim = inicio + texto.size();
    while (inicio < fim && *inicio <= u' ')
        ++inicio;
    while (fim > inicio && fim[-1] <= u' ')
        --fim;
    const qsizetype n = std::min<qsizetype>(fim - inicio, largura);
    const char16_t* const mantidos = alinharEsquerda ? inicio : fim - n;
    C* const primeiro = out;
    if (!alinharEsquerda)
        out = std::fill_n(out, largura - n, fill);
    qsizetype i = 0;
    if constexpr (std::is_same_v<C, char>)
        i = asciiEmBytes(out, mantidos, n);
    unsigned lidos = 0;    // above 0xFF when a character is beyond Latin-1
    unsigned escritos = 0; // 0x80 when one is "ß"
    for (; i < n; ++i) {
        const unsigned u = mantidos[i];
        const unsigned m = kLatin1Limpo[u & 0xFF];
        lidos |= u;
        escritos |= m;
        out[i] = C(m);
    }
    out += n;
    if (alinharEsquerda)
        std::fill_n(out, largura - n, fill);
    if (lidos > 0xFF || escritos >= 0x80)
        formatarTudo(primeiro, texto, largura, alinharEsquerda, preenchimento);
}

// A check digit as text (or 10, from a remainder): the single digits are kept, not made again each time.
QString algarismo(int valor)
{
    static const QString digitos[10] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
    return valor >= 0 && valor <= 9 ? digitos[valor] : QString::number(valor);
}

// The weighted sum of Modulo11: weights 2 .. base from the last digit, then again from 2.
int somaModulo11(const QString& numero, int base)
{
    int soma = 0;
    int peso = 2;
    for (int i = int(numero.size()) - 1; i >= 0; --i) {
        soma += digitoEm(numero, i) * peso;
        peso = peso >= base ? 2 : peso + 1;
    }
    return soma;
}

} // namespace

QString Formatar(const QString& texto, int largura, bool alinharEsquerda, QChar preenchimento)
{
    if (largura <= 0)
        return {};
    QString out(largura, Qt::Uninitialized);
    formatar(out.data(), texto, largura, alinharEsquerda, preenchimento);
    return out;
}

void FormatarEm(char* destino, QStringView texto, int largura, bool alinharEsquerda, QChar preenchimento)
{
    if (largura > 0)
        formatar(destino, texto, largura, alinharEsquerda, preenchimento);
}

QString FormatarMascara(const QString& mascara, const QString& valor)
{
    return platform::report::formatMaskText(mascara, valor);
}

QString TextoVisivel(const QString& texto)
{
    QString out;
    for (const QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString RemoverZerosEsquerda(const QString& texto)
{
    for (int i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u == u'-' || (u >= u'1' && u <= u'9'))
            return texto.mid(i);
    }
    return {};
}

QString Modulo10(const QString& numero)
{
    int soma = 0;
    int peso = 2;
    for (int i = int(numero.size()) - 1; i >= 0; --i) {
        const int produto = digitoEm(numero, i) * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return algarismo((10 - soma % 10) % 10);
}

QString Modulo11(const QString& numero, int base, bool resto)
{
    const int r = somaModulo11(numero, base) % 11;
    if (resto)
        return algarismo(r);
    return algarismo(r <= 1 ? 0 : 11 - r);
}

QString Modulo11Padrao(const QString& numero) { return Modulo11(numero, 9, false); }

QString Modulo11Alternativo(const QString& numero, int base, bool resto)
{
    const int r = somaModulo11(numero, base) % 11;
    if (resto)
        return algarismo(r);
    if (r == 0)
        return QStringLiteral("1");
    if (r == 1)
        return QStringLiteral("0");
    return algarismo(11 - r);
}

int Modulo10PesosFixos(const QString& numero)
{
    static const QString pesos = QStringLiteral("019731973197319731973");
    if (numero.size() > pesos.size())
        raise(QStringLiteral("O cálculo de pesos fixos aceita no máximo 21 dígitos: %1").arg(numero));
    int soma = 0;
    for (int i = 0; i < numero.size(); ++i)
        soma += digitoEm(numero, i) * digitoEm(pesos, i);
    return soma % 10;
}

QString CalcularFatorVencimento(TDateTime data) { return QString::number(FatorVencimento(data)); }

qint64 FatorVencimento(TDateTime data)
{
    static const QDate base1997(1997, 10, 7);
    static const QDate base2025(2025, 2, 22);
    const QDate dia = data.date();
    if (dia >= base2025)
        return base2025.daysTo(dia) + 1000;
    return base1997.daysTo(dia);
}

} // namespace boleto
