#pragma once
// Turning libFuzzer's bytes into the inputs of a harness: texts cut at NUL bytes, numbers from raw bytes.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : p_(reinterpret_cast<const char*>(data)), n_(size) {}

    bool empty() const { return n_ == 0; }
    std::uint8_t byte()
    {
        if (!n_)
            return 0;
        --n_;
        return std::uint8_t(*p_++);
    }
    double number()
    {
        double d = 0;
        const std::size_t k = n_ < sizeof d ? n_ : sizeof d;
        std::memcpy(&d, p_, k);
        p_ += k;
        n_ -= k;
        return d;
    }
    // The text up to the next NUL byte (or the end), as UTF-8.
    QString text()
    {
        const void* nul = std::memchr(p_, 0, n_);
        const std::size_t k = nul ? std::size_t(static_cast<const char*>(nul) - p_) : n_;
        const QString s = QString::fromUtf8(p_, qsizetype(k));
        p_ += k + (nul ? 1 : 0);
        n_ -= k + (nul ? 1 : 0);
        return s;
    }
    QString rest() { return text(); }

private:
    const char* p_;
    std::size_t n_;
};

} // namespace fuzz
