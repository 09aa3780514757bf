// Until the item editor is built, items are posted on the list alone: the neutral answers.
#include "orders/editor/EditorItem.h"

namespace orders::editor::item {

bool existe() { return false; }
void focaAposMensagem() {}
void foca(const char*) {}
QString textoMedia() { return QStringLiteral("0"); }
double mediaQuantidade() { return 0; }
double mediaPeso() { return 0; }
double xPeso() { return 0; }
std::optional<double> quantidadeAbertura() { return std::nullopt; }
bool criterioFaturamento() { return false; }
QString unidadeMedida() { return {}; }
std::optional<double> disponivel(bool) { return std::nullopt; }
void validaTabelaPrecoItem() {}
void verificaExpedicao() {}
bool validaPermissaoUsuario(const QVariant&) { return true; }

} // namespace orders::editor::item
