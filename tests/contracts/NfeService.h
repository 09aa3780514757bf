/*
 * Binds the ServiceCall fixture to one contract: construction fills the fixture's registries, and
 * both client(), through settings(), and nfeEntry() then work on those same registries.
 */
#pragma once
// The NF-e contract's client against the loopback server of ServiceCall.
#include "NFe.h"
#include "ServiceCall.h"

namespace contracttest {

class NfeService : public ServiceCall {
protected:
    NfeService() : ServiceCall(contracts::nfe::registerContract) {}

    contracts::nfe::INFe client(const platform::soap::ReadLimits& limits = {}) const
    {
        return contracts::nfe::INFe(settings(limits));
    }
    // Throws when the lookup finds nothing, so callers may use the reference without a check.
    const platform::soap::TInvokableClassRegistry::Entry& nfeEntry() const
    {
        const auto* e = interfaces().find(contracts::nfe::INFe::s_decl);
        if (!e)
            throw std::runtime_error("INFe is not registered");
        return *e;
    }
};

} // namespace contracttest
