/*
 * Calls one optional observer, held in a function-local static, and then sounds the platform's
 * beep.
 */
#include "base/Bip.h"

#include "platform/ui/HandlerGuard.h"

namespace base {

namespace {
std::function<void()>& observer()
{
    static std::function<void()> o;
    return o;
}
} // namespace

void bip()
{
    if (observer())
        observer()();
    platform::ui::beep();
}

void setBipObserver(std::function<void()> o) { observer() = std::move(o); }

} // namespace base
