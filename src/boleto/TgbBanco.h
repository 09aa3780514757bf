#pragma once
// The bank of an account: its three-digit code, the code's check digit and the bank's name.
#include <QString>

namespace boleto {

class TgbBanco {
public:
    TgbBanco() = default;
    TgbBanco(const TgbBanco&) = delete;
    TgbBanco& operator=(const TgbBanco&) = delete;

    const QString& Codigo() const { return codigo_; }
    // Fitted to three digits ("41" is "041"); "", "0" and "000" leave no code.
    void setCodigo(const QString& codigo);
    // Modulo 11 of the code; "" without a code.
    QString Digito() const;
    // The registered bank's name; raises when the bank is not registered.
    QString Nome() const;

    void Assign(const TgbBanco& source);

private:
    QString codigo_;
};

} // namespace boleto
