#pragma once
// Writes SOAP 1.1 request envelopes, document/literal or rpc/encoded as the interface is registered.
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/TypeRegistry.h"

#include <QByteArray>

namespace platform::soap {

class EnvelopeWriter {
public:
    explicit EnvelopeWriter(const TRemotableTypeRegistry& types = RemClassRegistry()) : m_types(types) {}

    // `args` holds one pointer per parameter of `op`, in declaration order (out parameters: ignored).
    // Records, decimals and date-times are passed as the object itself (null for none), every other
    // kind as the address of its storage. The envelope is in the interface's encoding.
    QByteArray request(const TInvokableClassRegistry::Entry& iface, const OperationDecl& op,
                       const void* const* args) const;

private:
    const TRemotableTypeRegistry& m_types;
};

// The charset of an envelope in the interface's encoding ("utf-8" when none is registered).
QByteArray envelopeCharset(const TInvokableClassRegistry::Entry& iface);

} // namespace platform::soap
