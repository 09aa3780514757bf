#include "boleto/arquivos/TextosRepetidos.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace boleto::arquivos {

namespace {

// Enough for the accounts and codes of many files; a process reading ever new ones stops adding at this.
constexpr std::size_t kMaximoTextos = 1024;
constexpr qsizetype kMaiorTexto = 64;

struct Guardados {
    std::mutex trava;
    std::unordered_set<std::u16string> textos; // a node's text stays where it is while the set grows
};

Guardados& guardados()
{
    // Never destroyed: the titles' texts point into it, and some may outlive any order of static ends.
    static auto* const instancia = new Guardados;
    return *instancia;
}

} // namespace

QString textoRepetido(QStringView texto)
{
    if (texto.isEmpty() || texto.size() > kMaiorTexto)
        return texto.toString();
    Guardados& g = guardados();
    const std::u16string chave(texto.utf16(), std::size_t(texto.size()));
    const std::lock_guard trava(g.trava);
    auto it = g.textos.find(chave);
    if (it == g.textos.end()) {
        if (g.textos.size() >= kMaximoTextos)
            return texto.toString();
        it = g.textos.insert(chave).first;
    }
    return QString::fromRawData(reinterpret_cast<const QChar*>(it->data()), qsizetype(it->size()));
}

} // namespace boleto::arquivos
