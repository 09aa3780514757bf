#pragma once
// The host's database session: the embedded demo database (made when missing) or an Oracle database,
// the host's own session set-up, and the hand-over rows the module reads in DBSync.
#include "Options.h"
#include "platform/data/Session.h"

#include <QSqlDatabase>

class HostDatabase {
public:
    explicit HostDatabase(const HostOptions& options);

    // Connects and writes the hand-over rows. Throws on failure.
    void open();
    // Removes hand-over rows of this start that the module did not take (they hold the password).
    void clearHandOver() noexcept;
    // The connection handle the module adopts.
    const QSqlDatabase* handle() const { return &handle_; }
    // The session user's password (a re-login on the way to a screen types it).
    QString password() const { return session_.param(QStringLiteral("PASSWORD")); }

private:
    void ensureDemoDatabase();
    void writeHandOver();

    HostOptions options_;
    platform::data::Session session_{QStringLiteral("Host")};
    QSqlDatabase handle_;
    bool handOverWritten_ = false; // rows of this start may be in the hand-over table
};
