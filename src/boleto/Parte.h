#pragma once
// A part of a title that most titles never fill (a guarantor, the PIX data): it is made on the first
// access that may write to it, so that an empty one costs a null pointer. Read through a const title it
// is the part's empty value.
#include <memory>

namespace boleto {

template <class T>
class Parte {
public:
    Parte() = default;
    Parte(const Parte&) = delete;
    Parte& operator=(const Parte&) = delete;

    T& operator*() { return feita(); }
    T* operator->() { return &feita(); }
    const T& operator*() const { return lida(); }
    const T* operator->() const { return &lida(); }
    operator const T&() const { return lida(); } // NOLINT: read where a plain part is expected

    bool existe() const { return bool(parte_); }

private:
    T& feita()
    {
        if (!parte_)
            parte_ = std::make_unique<T>();
        return *parte_;
    }
    const T& lida() const
    {
        if (parte_)
            return *parte_;
        static const T vazia;
        return vazia;
    }

    std::unique_ptr<T> parte_;
};

} // namespace boleto
