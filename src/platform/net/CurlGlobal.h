#pragma once

namespace platform::net {
// libcurl's process-wide start-up, once, before the first handle (it is not thread-safe on its own).
void ensureCurlGlobalInit();
} // namespace platform::net
