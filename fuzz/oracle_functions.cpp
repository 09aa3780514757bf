// The server's Oracle functions on any argument: TO_CHAR of dates and numbers, TO_DATE, TO_NUMBER, LIKE.
// Oracle's errors (OraError) are answers; anything else is a finding.
#include "FuzzInput.h"

#include "suitedb/server/OraDates.h"
#include "suitedb/server/OraLike.h"
#include "suitedb/server/OraNumbers.h"
#include "suitedb/suitedb.h"

using namespace suitedb::server;

// The first byte modulo six picks one group of functions, and the bytes after it supply the
// arguments in the order they are read. Results are discarded, so a run fails only by a crash or
// by an exception other than OraError leaving the function.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t which = in.byte();
    try {
        // A first byte of 10 gives 10 % 6 = 4, the rounding case; a remainder of 5 falls to
        // default.
        switch (which % 6) {
        case 0: {
            // Read into a local first: both reads advance the same cursor, and C++ does not fix
            // the order in which call arguments are evaluated.
            const double days = in.number();
            formatDate(days, in.rest());
            break;
        }
        case 1: {
            const QString text = in.text();
            parseDate(text, in.rest());
            break;
        }
        case 2: {
            const double value = in.number();
            formatNumber(value, in.rest(), NumberNls());
            break;
        }
        case 3: {
            double out = 0;
            if (parseNumber(in.rest(), out))
                numberText(out);
            break;
        }
        case 4: {
            const double value = in.number();
            const int places = wholeArgument(in.number());
            roundHalfAway(value, places);
            truncNumber(value, places);
            numberText(value);
            break;
        }
        default: {
            const QString value = in.text();
            const QString pattern = in.text();
            const QString escape = in.rest();
            // An empty escape text stands for LIKE without an escape: null character, flag false.
            // Otherwise only its first UTF-16 unit is used.
            likeMatches(value, pattern, escape.isEmpty() ? QChar() : escape[0], !escape.isEmpty());
        }
        }
    } catch (const suitedb::OraError&) {
    }
    return 0;
}
