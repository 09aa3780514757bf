#pragma once
// Everything that goes wrong in a SOAP call is a SoapError; the kinds below let callers tell a
// fault answered by the service from a transport failure or an HTTP error.
#include <QString>
#include <stdexcept>

namespace platform::soap {

class SoapError : public std::runtime_error {
public:
    explicit SoapError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A SOAP Fault answered by the service; the message is the fault's text.
class SoapFault : public SoapError {
public:
    SoapFault(const QString& faultCode, const QString& faultString, const QString& detail = {})
        : SoapError(faultString.isEmpty() ? faultCode : faultString), m_code(faultCode), m_string(faultString),
          m_detail(detail)
    {}
    const QString& faultCode() const { return m_code; }
    const QString& faultString() const { return m_string; }
    const QString& detail() const { return m_detail; }

private:
    QString m_code, m_string, m_detail;
};

// The service could not be reached or did not answer in time.
class SoapTransportError : public SoapError {
public:
    using SoapError::SoapError;
};

// An HTTP error status without a SOAP Fault in the answer.
class SoapHttpError : public SoapError {
public:
    SoapHttpError(int status, const QString& message) : SoapError(message), m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};

} // namespace platform::soap
