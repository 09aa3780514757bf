#pragma once
// Reads SOAP 1.1 answers: a Fault becomes a SoapFault; otherwise the result and the out parameters
// are read into storage that the caller owns (document/literal, or rpc/encoded with multiRef/href).
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XmlTree.h"

#include <QByteArray>

namespace platform::soap {

class EnvelopeReader {
public:
    explicit EnvelopeReader(const TRemotableTypeRegistry& types = RemClassRegistry(), ReadLimits limits = {})
        : m_types(types), m_limits(limits)
    {}

    // `outArgs` holds, per parameter, the storage of an out or in-out parameter (null otherwise);
    // `result` the storage of the result (records, decimals, date-times: a std::unique_ptr of them).
    void response(const QByteArray& answer, const TInvokableClassRegistry::Entry& iface, const OperationDecl& op,
                  void* const* outArgs, void* result) const;

    // Throws SoapFault when the answer is a SOAP Fault; does nothing otherwise (also for no XML).
    static void throwIfFault(const QByteArray& answer, const ReadLimits& limits = {});

private:
    const TRemotableTypeRegistry& m_types;
    ReadLimits m_limits;
};

} // namespace platform::soap
