/*
 * Turns tables of plain component records into the items of a report band. The shorthands make
 * single records, the editing functions move, resize, find or remove records in a table, and
 * montar finally walks the table in order and creates one item per record. Edits therefore have to
 * come before montar, and they look names up as written in the table, with "#" still in them.
 */
#include "boleto/impressao/Componentes.h"

#include "platform/report/Band.h"

#include <algorithm>
#include <stdexcept>

namespace boleto {

using namespace platform::report;

namespace {

bool mesmoNome(const Componente& c, const char* nome)
{
    // "#" is compared like any other character, so "txtCIP#" is found by that spelling in any
    // case, but not by "txtCIP2".
    return QString::fromLatin1(c.nome).compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0;
}

Qt::Alignment alinhamento(Alinhamento a)
{
    switch (a) {
    case Centro: return Qt::AlignHCenter | Qt::AlignTop;
    case Dir: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

QFont fonte(const Componente& c)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(c.pontos);
    f.setBold(c.negrito);
    return f;
}

} // namespace

Componente legenda(const char* nome, double x, double y, double w, const char* texto)
{
    Componente c = caixa(nome, x, y, w, 11, 6);
    c.texto = texto;
    return c;
}

Componente caixa(const char* nome, double x, double y, double w, double h, double pontos, Alinhamento alinha,
                 bool negrito)
{
    Componente c;
    // Only the pointer is kept, so the name must outlive the table; string literals do.
    c.nome = nome;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.pontos = pontos;
    c.alinha = alinha;
    c.negrito = negrito;
    return c;
}

Componente linhaH(double x, double y, double w)
{
    Componente c;
    c.peca = Peca::LinhaH;
    c.x = x;
    c.y = y;
    c.w = w;
    return c;
}

Componente linhaV(double x, double y, double h)
{
    Componente c;
    c.peca = Peca::LinhaV;
    c.x = x;
    c.y = y;
    c.h = h;
    return c;
}

Componente linhaCorte(const char* nome, double y)
{
    // 718 is the printable width of the form: A4's 210 mm less two margins of 10 mm is 190 mm, or
    // about 718 pixels at 96 per inch.
    Componente c = linhaH(0, y, 718);
    c.peca = Peca::Corte;
    c.nome = nome;
    return c;
}

void desloca(Tabela& tabela, double dy)
{
    for (Componente& c : tabela)
        c.y += dy;
}

void desloca(Tabela& tabela, double dy, double aPartirDe)
{
    for (Componente& c : tabela) {
        // With aPartirDe 109 and dy 10, a vertical rule from 85 with height 48 keeps its top and
        // grows to 58. One that ends exactly at 109 is left alone, and one that starts there moves
        // whole.
        if (c.y >= aPartirDe)
            c.y += dy;
        else if (c.peca == Peca::LinhaV && c.y + c.h > aPartirDe)
            c.h += dy; // a column rule that crosses the moved rows grows with them
    }
}

Componente& componente(Tabela& tabela, const char* nome)
{
    const auto it = std::find_if(tabela.begin(), tabela.end(), [&](const Componente& c) { return mesmoNome(c, nome); });
    if (it == tabela.end())
        throw std::logic_error(std::string("slip form table: no component ") + nome);
    // The reference points into the vector, so it must not be used after components are added or
    // removed. When a name occurs twice, the first one is returned.
    return *it;
}

void posiciona(Tabela& tabela, const char* nome, double x, double y, double w, double h)
{
    Componente& c = componente(tabela, nome);
    c.x = x;
    c.y = y;
    // A negative size, the default, keeps the present one; the position is always overwritten.
    if (w >= 0)
        c.w = w;
    if (h >= 0)
        c.h = h;
}

void tira(Tabela& tabela, const char* nome)
{
    componente(tabela, nome); // a name that is not there is a fault of the table
    // Every component of that name goes, not just the first.
    std::erase_if(tabela, [&](const Componente& c) { return mesmoNome(c, nome); });
}

void montar(Band& banda, const Tabela& tabela, const QString& sufixo)
{
    int semNome = 0;
    for (const Componente& c : tabela) {
        QString nome = QString::fromLatin1(c.nome);
        nome.replace(u'#', sufixo);
        // The count starts at 1 on each call: the first unnamed rule of a band "b" becomes
        // "b_linha1".
        if (nome.isEmpty()) // rules have no design name of their own
            nome = QStringLiteral("%1_linha%2").arg(banda.name()).arg(++semNome);
        // Frame rules are read for labels only, and the three line pieces ignore visibility, font
        // and alignment.
        switch (c.peca) {
        case Peca::Rotulo: {
            Label& l = banda.addLabel(nome, QRectF(c.x, c.y, c.w, c.h), QString::fromUtf8(c.texto));
            l.font = fonte(c);
            l.alignment = alinhamento(c.alinha);
            l.visible = c.visivel;
            if (c.reguas)
                l.frame = Qt::LeftEdge | Qt::RightEdge;
            break;
        }
        case Peca::Memo: {
            Memo& m = banda.add<Memo>(nome, QRectF(c.x, c.y, c.w, c.h));
            m.font = fonte(c);
            m.alignment = alinhamento(c.alinha);
            m.justify = c.alinha == Esq; // a centred memo is a fixed notice
            m.stretch = false;
            m.visible = c.visivel;
            break;
        }
        case Peca::Imagem: {
            ImageItem& i = banda.add<ImageItem>(nome, QRectF(c.x, c.y, c.w, c.h));
            i.stretch = true;
            i.sharp = true;
            i.visible = c.visivel;
            break;
        }
        // The rule gets a box of height 0, whatever h the record holds; the vertical one does the
        // same with its width.
        case Peca::LinhaH: banda.add<LineItem>(nome, QRectF(c.x, c.y, c.w, 0), Qt::Horizontal); break;
        case Peca::LinhaV: banda.add<LineItem>(nome, QRectF(c.x, c.y, 0, c.h), Qt::Vertical); break;
        case Peca::Corte: {
            LineItem& corte = banda.add<LineItem>(nome, QRectF(c.x, c.y, c.w, 0), Qt::Horizontal);
            corte.penStyle = Qt::DotLine;
            break;
        }
        }
    }
}

} // namespace boleto
