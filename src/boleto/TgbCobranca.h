#pragma once
// One remittance or return file of the engine with the titles it carries. The banks' file operations
// take it; its file data, titles and report come with the collection's file layouts.

namespace boleto {

class TgbCobranca {
public:
    TgbCobranca() = default;
    TgbCobranca(const TgbCobranca&) = delete;
    TgbCobranca& operator=(const TgbCobranca&) = delete;
};

} // namespace boleto
