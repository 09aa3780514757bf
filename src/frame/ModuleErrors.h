#pragma once
// An error whose text for the user differs from its technical cause: the error window shows the text and
// keeps the cause for "Copiar informações técnicas".
#include <QString>

#include <stdexcept>

namespace frame {

class ErrorWithCause : public std::runtime_error {
public:
    ErrorWithCause(const QString& message, QString cause)
        : std::runtime_error(message.toStdString()), cause_(std::move(cause))
    {}
    const QString& cause() const { return cause_; }

private:
    QString cause_;
};

} // namespace frame
