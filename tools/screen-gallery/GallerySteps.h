#pragma once
// The gallery's own steps, for the screens the host does not reach: the order register's list and the other
// lists the suite shows (the module only creates them hidden), what their buttons open, keys, clicks and
// text typed in the window in front. They act as the host's steps do (ScreenPath.h), with real input where
// a user types, clicks a row or presses a key.
#include "ScreenPath.h"

#include <Qt>

#include <functional>

namespace gallery::steps {

// The order register's list beside the host, shown with its first search (today's orders).
Step pedidos();
// The price-release list and the credit-limit request list as the suite shows them beside the host (the
// module itself only creates them hidden, to open their entries).
Step liberacoes();
Step solicitacoes();
// In the list: the company chosen as from its list, and the list searched again.
Step empresa(int codigo);
// In the list: the last week searched ("Personalizado" from a week ago to today).
Step semana();
// In the list: the search field chosen (its place in the list of fields) and the text typed in the box.
Step busca(int campo, const QString& texto);
// In the list: the order `seq` (its sequential key, as the demo data names orders) searched by its number on
// its company, and current.
Step pedido(int seq);
// In the list: the number of the order `seq` typed in the search box and Enter, which opens it in the editor.
Step editaPedido(int seq);
// Text typed into a control of the window in front, then a key pressed in it, which opens `form` modally.
Step tecla(const char* controle, const QString& texto, Qt::Key key, const char* form);
// A button of the window in front that opens nothing (ticks every row, searches).
Step aperta(const char* botao);
// A button of the window in front that opens a search dialog, answered with the row whose column holds the
// value ("&OK"); the way goes on on the window in front.
Step escolhe(const char* botao, const char* coluna, const QVariant& valor);
// A click on the row of a grid of the window in front whose column shows the text (which selects it).
Step clicaLinha(const char* grade, const char* campo, const QString& texto);
// A choice of a radio group of the window in front, clicked.
Step opcao(const char* grupo, int indice);
// Text typed over what a field of the window in front holds; the field then loses the focus.
Step digita(const char* campo, const QString& texto);
// `acao`, on the window in front, opens `form` modally, as a caller in the suite opens a screen that nothing
// in the module opens.
Step chama(const char* form, std::function<void(QWidget& front)> acao);
// A site's setting, a user's right or a state the demo data lacks, written on the gallery's own database
// (program text) before the screen that shows it; the next step runs on the same window.
Step ajusta(const char* sql);

} // namespace gallery::steps

namespace gallery {
// Frees the module's forms the gallery's steps created (the order register's list).
void freeGalleryForms();
} // namespace gallery
