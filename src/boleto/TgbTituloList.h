#pragma once
// The titles of a collection. The list owns them: a title removed, replaced or cleared is freed with it.
// Add stores a copy of the caller's title; Insert and SetItem take the given title over.
#include "boleto/TgbTitulo.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace boleto {

class TgbTituloList {
public:
    TgbTituloList() = default;
    TgbTituloList(const TgbTituloList&) = delete;
    TgbTituloList& operator=(const TgbTituloList&) = delete;

    int Count() const { return int(itens_.size()); }

    // A new title that copies the given one (Assign); the caller keeps its own. Returns the new index.
    int Add(const TgbTitulo& titulo);
    // The given title itself goes into the list, which frees it later.
    void Insert(int index, std::unique_ptr<TgbTitulo> titulo);
    // Puts the given title at the index and frees the one it replaces.
    void SetItem(int index, std::unique_ptr<TgbTitulo> titulo);
    // Removes and frees the title; its former index, -1 when it is not in the list.
    int Remove(const TgbTitulo* titulo);
    int IndexOf(const TgbTitulo* titulo) const;
    TgbTitulo& GetItem(int index) const;
    TgbTitulo& operator[](int index) const { return GetItem(index); }
    // Last to first: each title goes back to the heap right below the one freed before it.
    void Clear()
    {
        while (!itens_.empty())
            itens_.pop_back();
    }

    // From inicio on, the first title of class T (exato) or of a class derived from it; -1 when none.
    template <class T>
    int FindInstanceOf(bool exato = true, int inicio = 0) const
    {
        if (inicio < 0)
            conferirIndice(inicio, Count());
        for (int i = inicio; i < Count(); ++i) {
            const TgbTitulo& t = *itens_[std::size_t(i)];
            if (exato ? typeid(t) == typeid(T) : dynamic_cast<const T*>(&t) != nullptr)
                return i;
        }
        return -1;
    }

private:
    // Raises the list's index error unless 0 <= index < limite.
    static void conferirIndice(int index, int limite);
    static std::unique_ptr<TgbTitulo> conferido(std::unique_ptr<TgbTitulo> titulo);

    std::vector<std::unique_ptr<TgbTitulo>> itens_;
};

} // namespace boleto
