#pragma once
// The titles of a collection. The list owns them: a title removed, replaced or cleared is freed with it.
// Add stores a copy of the caller's title; Insert and SetItem take the given title over.
#include "boleto/TgbTitulo.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace boleto {

class TgbTituloList {
    class Armazem;
    // Frees a title: one of the list's own storage goes back to it, any other is deleted.
    struct Devolver {
        Armazem* armazem = nullptr;
        void operator()(TgbTitulo* titulo) const;
    };

public:
    // A title built in the list's own storage and not yet in the list; dropped, it is freed.
    using Novo = std::unique_ptr<TgbTitulo, Devolver>;

    TgbTituloList();
    ~TgbTituloList();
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
    // Last to first, so that the next titles built take the same storage in the same order. The storage
    // itself stays for them, as a vector keeps its capacity; the list's end frees it. A title of the list's
    // own storage is ended by the next title built in its place (or by the list's end), so that its
    // memory is gone through once, while it is at hand, instead of once to end it and once to build anew.
    void Clear();

    // The readers of a file build each title with NovoTitulo and append it with Acrescentar once it is
    // read whole: thousands of titles cost a few blocks of storage, not one allocation each. Acrescentar
    // refuses a title that did not come from this list's NovoTitulo.
    Novo NovoTitulo();
    void Acrescentar(Novo titulo);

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
    static Novo conferido(std::unique_ptr<TgbTitulo> titulo);

    std::unique_ptr<Armazem> armazem_; // outlives the titles it holds
    std::vector<Novo> itens_;
};

} // namespace boleto
