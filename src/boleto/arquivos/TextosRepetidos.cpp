#include "boleto/arquivos/TextosRepetidos.h"

#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace boleto::arquivos {

namespace {

// Enough for the accounts and codes of many files; a process reading ever new ones stops adding at this.
constexpr std::size_t kMaximoTextos = 1024;
constexpr qsizetype kMaiorTexto = 64;

// Looked up by a view of the text, so that a text already kept costs no copy of its own.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view texto) const { return std::hash<std::u16string_view>{}(texto); }
};

struct Guardados {
    std::mutex trava;
    // A node's text stays where it is while the set grows.
    std::unordered_set<std::u16string, Hash, std::equal_to<>> textos;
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
    const std::u16string_view chave(texto.utf16(), std::size_t(texto.size()));
    const auto kept = [](std::u16string_view guardado) {
        return QString::fromRawData(reinterpret_cast<const QChar*>(guardado.data()), qsizetype(guardado.size()));
    };
    // The last texts this thread was given: a field that takes turns between a few values (the reason
    // codes) is found here, without the lock and the hash.
    thread_local std::array<std::u16string_view, 4> recentes;
    thread_local std::size_t proximo = 0;
    for (const std::u16string_view recente : recentes)
        if (recente == chave)
            return kept(recente);

    Guardados& g = guardados();
    std::u16string_view guardado;
    {
        const std::lock_guard trava(g.trava);
        auto it = g.textos.find(chave);
        if (it == g.textos.end()) {
            if (g.textos.size() >= kMaximoTextos)
                return texto.toString();
            it = g.textos.emplace(chave).first;
        }
        guardado = *it;
    }
    recentes[proximo] = guardado;
    proximo = (proximo + 1) % recentes.size();
    return kept(guardado);
}

} // namespace boleto::arquivos
