#include "boleto/TgbTituloList.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace boleto {

// Blocks of room for titles, handed out in order and taken back last in, first out: a list cleared and
// read again builds its titles where the ones before lay, in memory the process already holds.
class TgbTituloList::Armazem {
public:
    Armazem() = default;
    Armazem(const Armazem&) = delete;
    Armazem& operator=(const Armazem&) = delete;
    ~Armazem()
    {
        for (TgbTitulo* titulo : vencidos_)
            titulo->~TgbTitulo();
    }

    void* obter()
    {
        if (!livres_.empty()) {
            void* lugar = livres_.back();
            livres_.pop_back();
            return lugar;
        }
        if (!vencidos_.empty()) {
            TgbTitulo* titulo = vencidos_.back();
            vencidos_.pop_back();
            if (!vencidos_.empty())
                trazer(vencidos_.back()); // on its way while this title is built and read
            titulo->~TgbTitulo();
            return titulo;
        }
        if (blocos_.empty() || usados_ == kPorBloco) {
            // devolver and vencer then never allocate
            livres_.reserve((blocos_.size() + 1) * kPorBloco);
            vencidos_.reserve((blocos_.size() + 1) * kPorBloco);
            blocos_.push_back(std::make_unique<Lugar[]>(kPorBloco));
            usados_ = 0;
        }
        return &blocos_.back()[usados_++];
    }
    void devolver(void* lugar) { livres_.push_back(lugar); }
    // A title out of the list, ended when its place is taken again.
    void vencer(TgbTitulo* titulo) { vencidos_.push_back(titulo); }

private:
    struct Lugar {
        alignas(TgbTitulo) std::byte bytes[sizeof(TgbTitulo)];
    };
    // A title spans some dozens of cache lines, each read to end it and written to build the next.
    static void trazer(const TgbTitulo* titulo)
    {
        const auto* bytes = reinterpret_cast<const char*>(titulo);
        for (std::size_t i = 0; i < sizeof(TgbTitulo); i += 64)
            __builtin_prefetch(bytes + i, 1);
    }
    // A block below the size from which the heap maps each allocation on its own.
    static constexpr std::size_t kPorBloco = std::max<std::size_t>(1, 64 * 1024 / sizeof(Lugar));

    std::vector<std::unique_ptr<Lugar[]>> blocos_;
    std::size_t usados_ = 0; // of the last block
    std::vector<void*> livres_;
    std::vector<TgbTitulo*> vencidos_;
};

void TgbTituloList::Devolver::operator()(TgbTitulo* titulo) const
{
    if (!armazem) {
        delete titulo;
        return;
    }
    titulo->~TgbTitulo();
    armazem->devolver(titulo);
}

TgbTituloList::TgbTituloList() : armazem_(std::make_unique<Armazem>()) {}

TgbTituloList::~TgbTituloList() { Clear(); }

void TgbTituloList::Clear()
{
    while (!itens_.empty()) {
        Novo& titulo = itens_.back();
        if (Armazem* armazem = titulo.get_deleter().armazem)
            armazem->vencer(titulo.release());
        itens_.pop_back();
    }
}

void TgbTituloList::conferirIndice(int index, int limite)
{
    if (index < 0 || index >= limite)
        raise(QStringLiteral("Índice da lista de títulos fora dos limites (%1)").arg(index));
}

TgbTituloList::Novo TgbTituloList::conferido(std::unique_ptr<TgbTitulo> titulo)
{
    if (!titulo)
        raise(QStringLiteral("A lista de títulos não aceita um título vazio"));
    return Novo(titulo.release());
}

TgbTituloList::Novo TgbTituloList::NovoTitulo()
{
    void* lugar = armazem_->obter();
    try {
        return Novo(new (lugar) TgbTitulo, Devolver{armazem_.get()});
    } catch (...) {
        armazem_->devolver(lugar);
        throw;
    }
}

void TgbTituloList::Acrescentar(Novo titulo)
{
    if (!titulo)
        raise(QStringLiteral("A lista de títulos não aceita um título vazio"));
    // Another list's title would go back to storage that may be gone before this list.
    if (titulo.get_deleter().armazem != armazem_.get())
        raise(QStringLiteral("A lista de títulos não aceita um título de outra lista"));
    itens_.push_back(std::move(titulo));
}

int TgbTituloList::Add(const TgbTitulo& titulo)
{
    Novo copia = NovoTitulo();
    copia->Assign(titulo);
    Acrescentar(std::move(copia));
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
