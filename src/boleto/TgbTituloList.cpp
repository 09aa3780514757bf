#include "boleto/TgbTituloList.h"

#include <algorithm>

namespace boleto {

void TgbTituloList::conferirIndice(int index, int limite)
{
    if (index < 0 || index >= limite)
        raise(QStringLiteral("Índice da lista de títulos fora dos limites (%1)").arg(index));
}

std::unique_ptr<TgbTitulo> TgbTituloList::conferido(std::unique_ptr<TgbTitulo> titulo)
{
    if (!titulo)
        raise(QStringLiteral("A lista de títulos não aceita um título vazio"));
    return titulo;
}

int TgbTituloList::Add(const TgbTitulo& titulo)
{
    auto copia = std::make_unique<TgbTitulo>();
    copia->Assign(titulo);
    itens_.push_back(std::move(copia));
    return Count() - 1;
}

void TgbTituloList::Insert(int index, std::unique_ptr<TgbTitulo> titulo)
{
    conferirIndice(index, Count() + 1);
    itens_.insert(itens_.begin() + index, conferido(std::move(titulo)));
}

void TgbTituloList::SetItem(int index, std::unique_ptr<TgbTitulo> titulo)
{
    conferirIndice(index, Count());
    itens_[std::size_t(index)] = conferido(std::move(titulo));
}

int TgbTituloList::Remove(const TgbTitulo* titulo)
{
    const int index = IndexOf(titulo);
    if (index >= 0)
        itens_.erase(itens_.begin() + index);
    return index;
}

int TgbTituloList::IndexOf(const TgbTitulo* titulo) const
{
    const auto it = std::find_if(itens_.begin(), itens_.end(), [titulo](const auto& t) { return t.get() == titulo; });
    return it == itens_.end() ? -1 : int(it - itens_.begin());
}

TgbTitulo& TgbTituloList::GetItem(int index) const
{
    conferirIndice(index, Count());
    return *itens_[std::size_t(index)];
}

} // namespace boleto
