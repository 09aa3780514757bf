#include "boleto/arquivos/Registro.h"

#include "boleto/Formatos.h"
#include "boleto/Rotinas.h"
#include "boleto/arquivos/TextosRepetidos.h"

#include "platform/net/CodePage.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace boleto::arquivos {

namespace {

[[noreturn]] void foraDoLugar(int inicio, int fim, const QString& detalhe)
{
    throw std::logic_error(QStringLiteral("Registro: campo %1-%2 %3").arg(inicio).arg(fim).arg(detalhe).toStdString());
}

char* doisDigitos(char* out, int valor)
{
    *out++ = char('0' + valor / 10 % 10);
    *out++ = char('0' + valor % 10);
    return out;
}

// A whole number right-aligned in largura places with "0", its last digits kept.
void numero(char* out, qint64 valor, int largura)
{
    const bool negativo = valor < 0;
    quint64 resto = negativo ? quint64(0) - quint64(valor) : quint64(valor);
    char* p = out + largura;
    do {
        *--p = char('0' + resto % 10);
        resto /= 10;
    } while (resto > 0 && p > out);
    if (negativo && p > out)
        *--p = '-';
    std::memset(out, '0', std::size_t(p - out));
}

// The calendar day of a day count since 30/12/1899 by whole-number steps, for the years 1 to 9999: the
// fields of every title are dates, and the way through QDate costs more than the rest of the record. The
// whole day is the one TDateTime::date gives (the time of day dropped, a time that rounds to midnight
// counted as the next day). False outside those years, which that way still answers.
bool partesDoDia(double dias, int& ano, int& mes, int& dia)
{
    constexpr double kPrimeiro = -693593.0; // 01/01/0001
    constexpr double kUltimo = 2958465.0;   // 31/12/9999
    if (!(dias > kPrimeiro && dias < kUltimo))
        return false;
    double inteiro = std::trunc(dias);
    if (std::llround(std::fabs(dias - inteiro) * 86400000.0) >= 86400000)
        inteiro += dias >= 0 ? 1 : -1;
    // Days counted from 01/03/0000, in eras of 400 years, each year starting in March.
    const qint64 z = qint64(inteiro) + 693899;
    const qint64 era = z / 146097;
    const qint64 doEra = z - era * 146097;
    const qint64 anoDoEra = (doEra - doEra / 1460 + doEra / 36524 - doEra / 146096) / 365;
    const qint64 doAno = doEra - (365 * anoDoEra + anoDoEra / 4 - anoDoEra / 100);
    const qint64 mp = (5 * doAno + 2) / 153;
    dia = int(doAno - (153 * mp + 2) / 5 + 1);
    mes = int(mp < 10 ? mp + 3 : mp - 9);
    ano = int(anoDoEra + era * 400 + (mes <= 2 ? 1 : 0));
    return true;
}

void escreverData(char* out, TDateTime valor, Conteudo::FormatoData formato)
{
    if (formato == Conteudo::FormatoData::hhmmss) {
        const double fracao = valor.days() - std::floor(valor.days());
        const int segundos = int(std::llround(fracao * 86400.0)) % 86400;
        out = doisDigitos(out, segundos / 3600);
        out = doisDigitos(out, segundos / 60 % 60);
        doisDigitos(out, segundos % 60);
        return;
    }
    int ano = 0;
    int mes = 0;
    int dia = 0;
    if (!partesDoDia(valor.days(), ano, mes, dia))
        valor.date().getDate(&ano, &mes, &dia); // once: each of day(), month() and year() works the date out
    out = doisDigitos(out, dia);
    out = doisDigitos(out, mes);
    if (formato == Conteudo::FormatoData::ddmmyyyy)
        out = doisDigitos(out, ano / 100);
    doisDigitos(out, ano);
}

// 10 to the n, the first number that n digits cannot hold; at most 10 to the 18th.
qint64 limite(int n)
{
    static constexpr std::array<qint64, 19> potencias = [] {
        std::array<qint64, 19> p{1};
        for (std::size_t i = 1; i < p.size(); ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    return potencias[std::size_t(std::clamp(n, 0, 18))];
}

int larguraData(Conteudo::FormatoData formato) { return formato == Conteudo::FormatoData::ddmmyyyy ? 8 : 6; }

// The field's characters: the file's bytes or a text, compared and converted alike. A byte reads as the
// code page reads it, which for a blank, a digit, a sign or any plain ASCII character is the byte itself.
using Bytes = std::string_view;
using Texto = std::u16string_view;

// A blank as QChar::isSpace sees it; of the bytes, only these read as one in the code page.
bool espaco(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b == ' ' || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
}
bool espaco(char16_t c) { return QChar::isSpace(c); }

template <class V>
V aparar(V texto)
{
    std::size_t inicio = 0;
    std::size_t fim = texto.size();
    while (inicio < fim && espaco(texto[inicio]))
        ++inicio;
    if constexpr (std::is_same_v<V, Bytes>) {
        // A name field is mostly the blanks after the name: eight of them at a time.
        static constexpr char kOitoBrancos[] = "        ";
        while (fim - inicio >= 8 && std::memcmp(texto.data() + fim - 8, kOitoBrancos, 8) == 0)
            fim -= 8;
    }
    while (fim > inicio && espaco(texto[fim - 1]))
        --fim;
    return texto.substr(inicio, fim - inicio);
}

template <class C>
unsigned codigo(C c)
{
    return unsigned(std::make_unsigned_t<C>(c));
}

template <class C>
unsigned digito(C c) // 10 or more for anything but a digit
{
    return codigo(c) - unsigned('0');
}

template <class V>
bool soDigitos(V texto)
{
    if (texto.empty())
        return false;
    return std::all_of(texto.begin(), texto.end(), [](auto c) { return digito(c) <= 9; });
}

// The value of the digits, in one pass; false for a text that is empty or holds anything but digits. At
// most 18 digits, which a qint64 holds.
bool lerDigitos(Texto texto, qint64& valor)
{
    if (texto.empty() || texto.size() > 18)
        return false;
    // The two halves apart and then joined: two short chains of steps instead of one long one.
    const std::size_t meio = texto.size() / 2;
    qint64 alto = 0;
    qint64 baixo = 0;
    qint64 escala = 1;
    unsigned foraDosDigitos = 0;
    for (std::size_t i = 0; i < meio; ++i) {
        const unsigned a = digito(texto[i]);
        const unsigned b = digito(texto[meio + i]);
        foraDosDigitos |= unsigned(a > 9) | unsigned(b > 9);
        alto = alto * 10 + qint64(a);
        baixo = baixo * 10 + qint64(b);
        escala *= 10;
    }
    if (texto.size() % 2) {
        const unsigned b = digito(texto.back());
        foraDosDigitos |= unsigned(b > 9);
        baixo = baixo * 10 + qint64(b);
        escala *= 10;
    }
    if (foraDosDigitos)
        return false;
    valor = alto * escala + baixo;
    return true;
}

// Eight digits of the file's bytes as one word (the first byte the lowest), all at once; false when one of
// them is not a digit.
bool oitoDigitos(std::uint64_t v, std::uint64_t& valor)
{
    // Every byte 0x30-0x39: its high half 3, and still 3 with 6 added to it.
    if (((v & 0xF0F0F0F0F0F0F0F0ULL) | (((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4))
        != 0x3333333333333333ULL)
        return false;
    // Pairs, then fours, then all eight, the first byte the highest digit.
    v = ((v & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    valor = ((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32;
    return true;
}

std::uint64_t palavra(const char* p)
{
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The bytes' digits eight at a time, those before the last eights one by one.
bool lerDigitos(Bytes texto, qint64& valor)
{
    if (texto.empty() || texto.size() > 18)
        return false;
    if (texto.size() > 8 && texto.size() < 16) {
        // The amounts' 13 digits: two words that overlap, the first one's leading digits put behind "0"s.
        const std::size_t cabeca = texto.size() - 8;
        const std::uint64_t primeira =
            palavra(texto.data()) << (8 * (8 - cabeca)) | 0x3030303030303030ULL >> (8 * cabeca);
        std::uint64_t alto = 0;
        std::uint64_t baixo = 0;
        if (!oitoDigitos(primeira, alto) || !oitoDigitos(palavra(texto.data() + cabeca), baixo))
            return false;
        valor = qint64(alto) * 100000000 + qint64(baixo);
        return true;
    }
    const std::size_t cabeca = texto.size() % 8;
    qint64 lido = 0;
    for (std::size_t i = 0; i < cabeca; ++i) {
        const unsigned d = digito(texto[i]);
        if (d > 9)
            return false;
        lido = lido * 10 + qint64(d);
    }
    for (std::size_t i = cabeca; i < texto.size(); i += 8) {
        std::uint64_t oito = 0;
        if (!oitoDigitos(palavra(texto.data() + i), oito))
            return false;
        lido = lido * 100000000 + qint64(oito);
    }
    valor = lido;
    return true;
}

// The value of digits that soDigitos has passed.
template <class V>
qint64 digitos(V texto)
{
    qint64 valor = 0;
    for (const auto c : texto)
        valor = valor * 10 + qint64(digito(c));
    return valor;
}

template <class V>
bool repete(V texto, char c)
{
    return std::all_of(texto.begin(), texto.end(), [c](auto x) { return codigo(x) == unsigned(c); });
}

bool temC1(Bytes texto)
{
    return std::any_of(texto.begin(), texto.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 && b <= 0x9F;
    });
}

QString converter(Bytes texto) { return platform::net::fromWindows1252Bytes(texto.data(), qsizetype(texto.size())); }
QString converter(Texto texto) { return QStringView(texto).toString(); }

bool mesmoTexto(Bytes texto, const QString& outro)
{
    if (qsizetype(texto.size()) != outro.size())
        return false;
    // Bytes of 0x80-0x9F are the only ones that do not read as Latin-1; any other reads as itself, so one
    // that differs decides. The fields are short: compared here, in one pass, they cost less than the call
    // into Qt's general comparison.
    const QChar* o = outro.constData();
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        if (b >= 0x80 && b <= 0x9F)
            return converter(texto) == outro;
        if (b != o[i].unicode())
            return false;
    }
    return true;
}
bool mesmoTexto(Texto texto, const QString& outro) { return QStringView(texto) == outro; }

// The field as one of textoRepetido's texts; a field of plain Latin-1 bytes is widened in place, with no
// text of its own made for the look-up.
QString repetidoDe(Bytes texto)
{
    constexpr std::size_t kNoLugar = 64;
    if (texto.size() > kNoLugar || temC1(texto))
        return textoRepetido(converter(texto));
    char16_t largo[kNoLugar];
    for (std::size_t i = 0; i < texto.size(); ++i)
        largo[i] = static_cast<unsigned char>(texto[i]);
    return textoRepetido(QStringView(largo, qsizetype(texto.size())));
}
QString repetidoDe(Texto texto) { return textoRepetido(QStringView(texto)); }

template <class V>
bool igualAscii(V texto, QLatin1StringView esperado)
{
    if (qsizetype(texto.size()) != esperado.size())
        return false;
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (codigo(texto[i]) != esperado[qsizetype(i)].unicode())
            return false;
    return true;
}

} // namespace

namespace {

// Copies the literal; false when it holds anything but blank to "~", the characters a layout's own may hold.
bool copiarLiteral(char* out, QStringView texto)
{
    bool imprimivel = true;
    for (const QChar c : texto) {
        imprimivel &= c.unicode() >= u' ' && c.unicode() <= u'~';
        *out++ = char(c.unicode());
    }
    return imprimivel;
}

// The fields into the record's bytes at linha, which holds largura of them, from posicao on; posicao is then
// the one after the last. Every field is plain ASCII from blank to "~": the texts come out of Formatar,
// numbers and dates are digits, a literal or a fill is the layout's own and is checked.
void preencherCampos(char* linha, int largura, std::initializer_list<Campo> campos, int& posicao)
{
    for (const Campo& campo : campos) {
        const int n = campo.fim - campo.inicio + 1;
        if (campo.inicio != posicao || n < 1)
            foraDoLugar(campo.inicio, campo.fim, QStringLiteral("fora do lugar, esperada a posição %1").arg(posicao));
        if (campo.fim > largura)
            foraDoLugar(campo.inicio, campo.fim, QStringLiteral("num registro de %1 posições").arg(largura));
        char* out = linha + campo.inicio - 1;
        const Conteudo& c = campo.conteudo;
        switch (c.tipo) {
        case Conteudo::Tipo::Literal:
            if (c.texto.size() != n || !copiarLiteral(out, c.texto))
                foraDoLugar(campo.inicio, campo.fim, QStringLiteral("com \"%1\"").arg(c.texto));
            break;
        case Conteudo::Tipo::Ajustado: FormatarEm(out, c.texto, n, c.esquerda, c.preenchimento); break;
        case Conteudo::Tipo::Repetido:
            if (c.preenchimento < u' ' || c.preenchimento > u'~')
                foraDoLugar(campo.inicio, campo.fim, QStringLiteral("com \"%1\"").arg(c.preenchimento));
            if (c.preenchimento != u' ')
                std::memset(out, char(c.preenchimento.unicode()), std::size_t(n));
            break;
        case Conteudo::Tipo::Numero: numero(out, c.numero, n); break;
        case Conteudo::Tipo::Valor:
            if (c.numero < 0 || c.numero >= limite(n))
                raise(QStringLiteral("Valor %1 não cabe nas posições %2-%3 do arquivo remessa")
                          .arg(formatarValor(Currency::fromCents(c.numero)))
                          .arg(campo.inicio)
                          .arg(campo.fim));
            numero(out, c.numero, n);
            break;
        case Conteudo::Tipo::Data:
            if (larguraData(c.formato) != n)
                foraDoLugar(campo.inicio, campo.fim,
                            QStringLiteral("com uma data de %1 posições").arg(larguraData(c.formato)));
            escreverData(out, c.data, c.formato);
            break;
        }
        posicao = campo.fim + 1;
    }
}

void preencher(char* linha, int largura, std::initializer_list<std::initializer_list<Campo>> partes)
{
    if (largura != 240 && largura != 400)
        throw std::logic_error("Registro: largura " + std::to_string(largura));
    std::memset(linha, ' ', std::size_t(largura)); // the blank fields are written already
    int posicao = 1;
    for (const std::initializer_list<Campo>& campos : partes)
        preencherCampos(linha, largura, campos, posicao);
    if (posicao != largura + 1)
        foraDoLugar(1, posicao - 1, QStringLiteral("num registro de %1 posições").arg(largura));
}

} // namespace

void registro(DestinoRemessa destino, int largura, std::initializer_list<Campo> campos)
{
    registroEmPartes(destino, largura, {campos});
}

void registroEmPartes(DestinoRemessa destino, int largura, std::initializer_list<std::initializer_list<Campo>> partes)
{
    char linha[400];
    preencher(linha, largura, partes);
    destino.gravar(QLatin1StringView(linha, largura));
}

QString registro(int largura, std::initializer_list<Campo> campos)
{
    char linha[400];
    preencher(linha, largura, {campos});
    return QLatin1StringView(linha, largura).toString();
}

ErroConversao::ErroConversao(int linha, int inicio, int fim, const QString& texto, const char* oQue)
    : std::runtime_error(QStringLiteral("Linha %1, posições %2-%3: '%4' não é %5")
                             .arg(linha)
                             .arg(inicio)
                             .arg(fim)
                             .arg(TextoVisivel(texto), QString::fromUtf8(oQue))
                             .toStdString())
{}

template <class F>
decltype(auto) LeitorRegistro::comCampo(int inicio, int fim, F&& f) const
{
    const qsizetype tamanho = linha_.size();
    qsizetype de = 0;
    qsizetype n = 0;
    if (inicio >= 1 && fim >= inicio && inicio <= tamanho) {
        de = inicio - 1;
        n = std::min<qsizetype>(fim - inicio + 1, tamanho - de);
    }
    if (linha_.bytes())
        return f(Bytes(linha_.bytes() + de, std::size_t(n)));
    return f(Texto(linha_.texto() + de, std::size_t(n)));
}

QString LeitorRegistro::texto(int inicio, int fim) const
{
    return comCampo(inicio, fim, [](auto v) { return converter(v); });
}

QString LeitorRegistro::texto(int inicio, int fim, const QString& repetido) const
{
    return comCampo(inicio, fim, [&](auto v) {
        if (v.empty())
            return converter(v);
        return mesmoTexto(v, repetido) ? repetido : repetidoDe(v);
    });
}

QString LeitorRegistro::aparado(int inicio, int fim) const
{
    return comCampo(inicio, fim, [](auto v) { return converter(aparar(v)); });
}

bool LeitorRegistro::igual(int inicio, int fim, QLatin1StringView esperado) const
{
    return comCampo(inicio, fim, [&](auto v) { return igualAscii(v, esperado); });
}

int LeitorRegistro::inteiro(int inicio, int fim) const
{
    const auto lido = comCampo(inicio, fim, [](auto campo) -> std::optional<int> {
        const auto t = aparar(campo);
        const bool negativo = !t.empty() && t.front() == '-';
        qint64 valor = 0;
        bool ok = soDigitos(negativo ? t.substr(1) : t);
        // A sign and digits, nothing else; no more than an int holds.
        for (std::size_t i = negativo ? 1 : 0; ok && i < t.size(); ++i) {
            valor = valor * 10 + qint64(digito(t[i]));
            ok = valor <= qint64(std::numeric_limits<int>::max()) + (negativo ? 1 : 0);
        }
        if (!ok)
            return std::nullopt;
        return int(negativo ? -valor : valor);
    });
    if (!lido)
        throw ErroConversao(numero_, inicio, fim, texto(inicio, fim), "um número inteiro válido");
    return *lido;
}

Currency LeitorRegistro::valor(int inicio, int fim, bool aparado) const
{
    // At most 15 digits: whole cents that the amount type holds without overflow.
    qint64 centavos = 0;
    const bool ok = comCampo(inicio, fim, [&](auto campo) {
        const auto t = aparado ? aparar(campo) : campo;
        return t.size() <= 15 && lerDigitos(t, centavos);
    });
    if (!ok)
        throw ErroConversao(numero_, inicio, fim, texto(inicio, fim), "um valor válido");
    return Currency::fromCents(centavos);
}

TDateTime LeitorRegistro::data(int inicio, int largura) const
{
    const int fim = inicio + largura - 1;
    // The day, 0 for a date not set; nothing when the field is not a date.
    const auto lido = comCampo(inicio, fim, [largura](auto t) -> std::optional<TDateTime> {
        if (qsizetype(t.size()) == largura && (repete(t, '0') || repete(t, ' ')))
            return TDateTime();
        if (qsizetype(t.size()) != largura || !soDigitos(t))
            return std::nullopt;
        int ano = int(digitos(t.substr(4)));
        if (largura == 6)
            ano += ano > 69 ? 1900 : 2000;
        const QDate dia(ano, int(digitos(t.substr(2, 2))), int(digitos(t.substr(0, 2))));
        if (!dia.isValid())
            return std::nullopt;
        return TDateTime::fromDate(dia);
    });
    if (!lido)
        throw ErroConversao(numero_, inicio, fim, texto(inicio, fim), "uma data válida");
    return *lido;
}

} // namespace boleto::arquivos
