#pragma once
// An error of the database layer: the server's text as the driver gives it ("ORA-20001: text"), its Oracle
// code when it carries one, and, for the technical details, the statement that failed. Connection
// parameters never appear in it.
#include <QString>

#include <stdexcept>

namespace platform::data {

class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, const QString& statement = {});

    QString message() const { return message_; }     // the server's or the layer's text, unchanged
    int oraCode() const { return oraCode_; }         // 20001 for "ORA-20001: ..."; 0 when none
    QString statement() const { return statement_; } // the statement as sent, when there was one

    // The Oracle code of a text ("ORA-01017: ..." gives 1017), 0 when it has none.
    static int parseOraCode(const QString& text);

private:
    QString message_;
    QString statement_;
    int oraCode_ = 0;
};

} // namespace platform::data
