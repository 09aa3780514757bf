// The display masks of numbers and dates (FormatFloat, FormatDateTime) and the reading of typed numbers.
#include "FuzzInput.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FormatFloat.h"

#include <cmath>

using namespace platform::data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t which = in.byte();
    switch (which % 3) {
    case 0: {
        const double value = in.number();
        formatFloat(in.rest(), value);
        break;
    }
    case 1: {
        const double d = in.number();
        const qint64 ms = std::isfinite(d) ? qint64(std::fmod(d, 1e13)) : 0; // some 300 years either way
        formatDateTime(in.rest(), QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        break;
    }
    default: try { parseFloat(in.rest());
        } catch (const DatabaseError&) {
        }
    }
    return 0;
}
