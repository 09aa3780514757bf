#pragma once
// A call of one operation through its registered interface, over a transport, with the caller's
// endpoint, SOAP action and time-out. Generated contract stubs call invoke(); callers normally never do.
#include "platform/soap/InvokableRegistry.h"
#include "platform/soap/Transport.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XmlTree.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform::soap {

struct CallSettings {
    QString endpoint;                  // the service's address; contracts hold none
    std::optional<QString> soapAction; // replaces the registered action when set
    int timeoutMs = 60000;
    std::shared_ptr<SoapTransport> transport; // the HTTP client when none
    ReadLimits limits;
    const TInvokableClassRegistry* interfaces = nullptr; // InvRegistry() when none
    const TRemotableTypeRegistry* types = nullptr;       // RemClassRegistry() when none
};

// Throws SoapError, before anything is sent, when the endpoint is not https: for interfaces whose calls
// carry secrets (a password) in the body.
void requireHttps(const CallSettings& settings, const char* interfaceName);

// `args`: one entry per parameter (see EnvelopeWriter::request); `outArgs`: the storage of out and
// in-out parameters (see EnvelopeReader::response); `result`: the result's storage or null.
// Throws SoapError (SoapFault, SoapHttpError, SoapTransportError) on any failure.
void invoke(const InterfaceDecl& decl, const char* operation, const CallSettings& settings, const void* const* args,
            void* const* outArgs, void* result);

} // namespace platform::soap
