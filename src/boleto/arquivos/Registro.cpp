#include "boleto/arquivos/Registro.h"

#include "boleto/Formatos.h"
#include "boleto/Rotinas.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

bool soDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The value of the digits, in one pass; false for a text that is empty or holds anything but digits. At
// most 18 digits, which a qint64 holds.
bool lerDigitos(QStringView texto, qint64& valor)
{
    if (texto.isEmpty() || texto.size() > 18)
        return false;
    // The two halves apart and then joined: two short chains of steps instead of one long one.
    const qsizetype meio = texto.size() / 2;
    qint64 alto = 0;
    qint64 baixo = 0;
    qint64 escala = 1;
    unsigned foraDosDigitos = 0;
    for (qsizetype i = 0; i < meio; ++i) {
        const unsigned a = unsigned(texto[i].unicode()) - u'0';
        const unsigned b = unsigned(texto[meio + i].unicode()) - u'0';
        foraDosDigitos |= unsigned(a > 9) | unsigned(b > 9);
        alto = alto * 10 + qint64(a);
        baixo = baixo * 10 + qint64(b);
        escala *= 10;
    }
    if (texto.size() % 2) {
        const unsigned b = unsigned(texto.back().unicode()) - u'0';
        foraDosDigitos |= unsigned(b > 9);
        baixo = baixo * 10 + qint64(b);
        escala *= 10;
    }
    if (foraDosDigitos)
        return false;
    valor = alto * escala + baixo;
    return true;
}

// The value of digits that soDigitos has passed.
qint64 digitos(QStringView texto)
{
    qint64 valor = 0;
    for (const QChar c : texto)
        valor = valor * 10 + (c.unicode() - u'0');
    return valor;
}

bool repete(QStringView texto, char16_t c)
{
    return std::all_of(texto.begin(), texto.end(), [c](QChar x) { return x == c; });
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

// The fields into the record's bytes at linha, which holds largura of them. Every field is plain ASCII from
// blank to "~": the texts come out of Formatar, numbers and dates are digits, a literal or a fill is the
// layout's own and is checked.
void preencher(char* linha, int largura, std::initializer_list<Campo> campos)
{
    if (largura != 240 && largura != 400)
        throw std::logic_error("Registro: largura " + std::to_string(largura));
    std::memset(linha, ' ', std::size_t(largura)); // the blank fields are written already
    int posicao = 1;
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
    if (posicao != largura + 1)
        foraDoLugar(1, posicao - 1, QStringLiteral("num registro de %1 posições").arg(largura));
}

} // namespace

void registro(DestinoRemessa destino, int largura, std::initializer_list<Campo> campos)
{
    char linha[400];
    preencher(linha, largura, campos);
    destino.gravar(QLatin1StringView(linha, largura));
}

QString registro(int largura, std::initializer_list<Campo> campos)
{
    char linha[400];
    preencher(linha, largura, campos);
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

QStringView LeitorRegistro::campo(int inicio, int fim) const
{
    if (inicio < 1 || fim < inicio || inicio > linha_.size())
        return {};
    return QStringView(linha_).mid(inicio - 1, fim - inicio + 1);
}

QString LeitorRegistro::texto(int inicio, int fim) const
{
    return campo(inicio, fim).toString(); // a copy of its own: the line may refer to the file's text
}

QString LeitorRegistro::texto(int inicio, int fim, const QString& repetido) const
{
    const QStringView v = campo(inicio, fim);
    return !v.isEmpty() && v == repetido ? repetido : texto(inicio, fim);
}

int LeitorRegistro::inteiro(int inicio, int fim) const
{
    const QStringView t = campo(inicio, fim).trimmed();
    const bool negativo = t.startsWith(u'-');
    qint64 valor = 0;
    bool ok = soDigitos(negativo ? t.mid(1) : t);
    // A sign and digits, nothing else; no more than an int holds.
    for (qsizetype i = negativo ? 1 : 0; ok && i < t.size(); ++i) {
        valor = valor * 10 + (t[i].unicode() - u'0');
        ok = valor <= qint64(std::numeric_limits<int>::max()) + (negativo ? 1 : 0);
    }
    if (!ok)
        throw ErroConversao(numero_, inicio, fim, texto(inicio, fim), "um número inteiro válido");
    return int(negativo ? -valor : valor);
}

Currency LeitorRegistro::valor(int inicio, int fim, bool aparar) const
{
    const QStringView t = aparar ? campo(inicio, fim).trimmed() : campo(inicio, fim);
    // At most 15 digits: whole cents that the amount type holds without overflow.
    qint64 centavos = 0;
    if (t.size() > 15 || !lerDigitos(t, centavos))
        throw ErroConversao(numero_, inicio, fim, texto(inicio, fim), "um valor válido");
    return Currency::fromCents(centavos);
}

TDateTime LeitorRegistro::data(int inicio, int largura) const
{
    const int fim = inicio + largura - 1;
    const QStringView t = campo(inicio, fim);
    if (t.size() == largura && (repete(t, u'0') || repete(t, u' ')))
        return {};
    if (!soDigitos(t) || t.size() != largura)
        throw ErroConversao(numero_, inicio, fim, t.toString(), "uma data válida");
    int ano = int(digitos(t.mid(4)));
    if (largura == 6)
        ano += ano > 69 ? 1900 : 2000;
    const QDate dia(ano, int(digitos(t.mid(2, 2))), int(digitos(t.left(2))));
    if (!dia.isValid())
        throw ErroConversao(numero_, inicio, fim, t.toString(), "uma data válida");
    return TDateTime::fromDate(dia);
}

} // namespace boleto::arquivos
