/*
 * Binds the ServiceCall fixture to one contract: the constructor registers it in the fixture's own
 * registries, and client() builds on settings(), so its calls go to the server that SetUp()
 * starts.
 */
#pragma once
// The CT-e contract's client against the loopback server of ServiceCall.
#include "CTe.h"
#include "ServiceCall.h"

namespace contracttest {

class CteService : public ServiceCall {
protected:
    CteService() : ServiceCall(contracts::cte::registerContract) {}

    contracts::cte::ICTe client(const platform::soap::ReadLimits& limits = {}) const
    {
        return contracts::cte::ICTe(settings(limits));
    }
    // Throws rather than hand out a null entry, so a failed registration shows as a readable
    // error.
    const platform::soap::TInvokableClassRegistry::Entry& cteEntry() const
    {
        const auto* e = interfaces().find(contracts::cte::ICTe::s_decl);
        if (!e)
            throw std::runtime_error("ICTe is not registered");
        return *e;
    }
};

} // namespace contracttest
