#pragma once
// Oracle's own texts of the server errors that the embedded database raises, in the user's language, as an
// Oracle session in that language words them ("ORA-01438: valor maior que ..."). Only errors whose text the
// server gives in Oracle's words are here; an application error keeps the text its routine gave.
#include <QString>

namespace platform::i18n {

// The text after "ORA-NNNNN: " of the Oracle error, in the language; a null QString when none is kept.
QString serverErrorText(int oraCode, int language);
QString serverErrorText(int oraCode);

} // namespace platform::i18n
