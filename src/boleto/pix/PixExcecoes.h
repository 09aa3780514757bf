#pragma once
// The PIX client's errors. Each knows its class name, which the client's log writes before the message.
#include <QString>

#include <stdexcept>

namespace boleto {

class EACBrPixException : public std::runtime_error {
public:
    explicit EACBrPixException(const QString& message) : std::runtime_error(message.toStdString()) {}
    virtual const char* ClassName() const { return "EACBrPixException"; }
};

// An HTTP exchange with the bank failed: a status the call cannot take, no answer, or no token.
class EACBrPixHttpException : public EACBrPixException {
public:
    using EACBrPixException::EACBrPixException;
    const char* ClassName() const override { return "EACBrPixHttpException"; }
};

// The PSP lacks what an operation needs.
class EACBrPSPException : public EACBrPixException {
public:
    using EACBrPixException::EACBrPixException;
    const char* ClassName() const override { return "EACBrPSPException"; }
};

} // namespace boleto
