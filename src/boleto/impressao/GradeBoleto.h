#pragma once
// The copies of the general slip form as tables of components. The bank-specific forms start from them
// and apply their own differences.
#include "boleto/impressao/Componentes.h"
#include "boleto/impressao/FormularioBoleto.h"

namespace boleto {

// Band heights of the general form (the 021 form has the same).
inline constexpr double kAlturaEntrega = 187;
inline constexpr double kAlturaRecibo = 367;
inline constexpr double kAlturaFicha = 339;
inline constexpr double kAlturaCompensacao = 378;

// More shorthands for the tables.
Componente memo(const char* nome, double x, double y, double w, double h, double pontos);
Componente imagem(const char* nome, double x, double y, double w, double h);
Componente texto(const char* nome, double x, double y, double w, double h, double pontos, Alinhamento alinha,
                 const char* conteudo); // a fixed text

// The grid of a full copy as the compensation slip has it: the header's bank name and code box, rows 1
// to 6 with their captions, boxes and rules. Names end in "#".
Tabela gradeCopiaCompleta();

// The four copies of the general form.
Tabela tabelaComprovanteEntrega();
Tabela tabelaReciboPagador();
Tabela tabelaFichaRegistro();
Tabela tabelaFichaCompensacao();

// Where a bank's logo lies in a copy of the general form, and whether its picture is stretched to it.
QRectF lugarLogo(const QString& banco, Copia copia);
bool logoEsticado(const QString& banco, Copia copia);

} // namespace boleto
