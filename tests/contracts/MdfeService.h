#pragma once
// The MDF-e contract's client against the loopback server of ServiceCall.
#include "MDFe.h"
#include "ServiceCall.h"

namespace contracttest {

class MdfeService : public ServiceCall {
protected:
    MdfeService() : ServiceCall(contracts::mdfe::registerContract) {}

    contracts::mdfe::IMDFe client() const { return contracts::mdfe::IMDFe(settings()); }
    const platform::soap::TInvokableClassRegistry::Entry& mdfeEntry() const
    {
        const auto* e = interfaces().find(contracts::mdfe::IMDFe::s_decl);
        if (!e)
            throw std::runtime_error("IMDFe is not registered");
        return *e;
    }
};

} // namespace contracttest
