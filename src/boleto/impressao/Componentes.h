#pragma once
// The slip forms are written as tables of components in design units (pixels at 96 per inch from the
// band's top-left corner, font sizes in points), so that a form reads like its layout sheet. A name may
// hold "#", which stands for the copy's suffix ("" payer's receipt, "2" registration sheet, "3"
// compensation slip), so that one grid serves the three full copies.
#include <QString>

#include <vector>

namespace platform::report {
class Band;
}

namespace boleto {

enum class Peca {
    Rotulo, // a label: a static caption or a box the fill writes
    Memo,   // several lines, fully justified, of fixed height
    Imagem, // a picture stretched to its box (bars, QR code)
    LinhaH, // a thin horizontal rule: left, top, width
    LinhaV, // a thin vertical rule: left, top, height
    Corte,  // the dotted cut line across the band at top
};

enum Alinhamento { Esq, Centro, Dir };

struct Componente {
    Peca peca = Peca::Rotulo;
    const char* nome = "";
    double x = 0, y = 0, w = 0, h = 0;
    double pontos = 8; // font size
    bool negrito = false;
    Alinhamento alinha = Esq;
    const char* texto = "";
    bool reguas = false; // vertical rules at the left and right of the box (the bank-code box)
    bool visivel = true;
};

using Tabela = std::vector<Componente>;

// Shorthands for the tables: a caption (6 pt, 11 high), a data box, rules.
Componente legenda(const char* nome, double x, double y, double w, const char* texto);
Componente caixa(const char* nome, double x, double y, double w, double h, double pontos = 8, Alinhamento alinha = Esq,
                 bool negrito = false);
Componente linhaH(double x, double y, double w);
Componente linhaV(double x, double y, double h);
Componente linhaCorte(const char* nome, double y); // dotted, across the band's whole width

// Edits of a grid for one copy or form.
void desloca(Tabela& tabela, double dy);                   // every component dy lower
void desloca(Tabela& tabela, double dy, double aPartirDe); // those at or below a top
void posiciona(Tabela& tabela, const char* nome, double x, double y, double w = -1, double h = -1);
void tira(Tabela& tabela, const char* nome);
Componente& componente(Tabela& tabela, const char* nome);

// Creates the table's components in the band, "#" in the names replaced by the suffix.
void montar(platform::report::Band& banda, const Tabela& tabela, const QString& sufixo);

} // namespace boleto
