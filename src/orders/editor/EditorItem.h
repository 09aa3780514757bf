#pragma once
// The order item editor as the order editor's item handlers see it while it posts or deletes an item: its
// figures, its checks and where the focus goes back after a message. Without an open item editor (an item
// posted on the list itself) the figures are neutral and its checks pass.
#include <QString>
#include <QVariant>

#include <optional>

namespace orders::editor::item {

bool existe();
// FocaEditAposMensagem of a visible item editor.
void focaAposMensagem();
// Puts the focus on the named control of the item editor when it can take it.
void foca(const char* controle);

QString textoMedia(); // the average label's caption ("0" without the editor)
void mostraMedia(const QString& texto);
double mediaQuantidade();                   // average pieces of a weight item
double mediaPeso();                         // weight figure of a unit item
double xPeso();                             // average weight per piece
std::optional<double> quantidadeAbertura(); // the item's quantity when the editor opened
bool criterioFaturamento();                 // the invoicing criterion page is shown
QString unidadeMedida();                    // the item's general unit of measure
// What the stock query shows available (units for a unit item, else weight); 0 without a stock row.
std::optional<double> disponivel(bool unidade);

void validaTabelaPrecoItem();
void verificaExpedicao();
bool validaPermissaoUsuario(const QVariant& comissao);

} // namespace orders::editor::item
