#pragma once
// The host's own database connection, as its screens find it by name (the session "Host" that
// HostDatabase opens), the way the suite's forms find the database alias "Data_Base".
#include <QSqlDatabase>

// Throws std::runtime_error when the host's session is not open.
QSqlDatabase hostConnection();
