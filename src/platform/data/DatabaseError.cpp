/*
 * Builds the database layer's exception and reads the Oracle code out of its message text.
 */
#include "platform/data/DatabaseError.h"

namespace platform::data {

DatabaseError::DatabaseError(const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), message_(message), statement_(statement),
      oraCode_(parseOraCode(message))
{}

int DatabaseError::parseOraCode(const QString& text)
{
    const int at = text.indexOf(QLatin1String("ORA-"));
    if (at < 0)
        return 0;
    int code = 0;
    int digits = 0;
    // Five digits are needed: "ORA-01017" gives 1017, while "ORA-101" gives 0, as does a text
    // without the prefix.
    for (int i = at + 4; i < text.size() && text.at(i).isDigit() && digits < 5; ++i, ++digits)
        code = code * 10 + text.at(i).digitValue();
    return digits == 5 ? code : 0;
}

} // namespace platform::data
