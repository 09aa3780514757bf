#pragma once
// The banks' pictures on the slips: plain pictures made for this project with the bank's short name,
// kept as resources under the bank's code ("341", "021").
#include <QImage>
#include <QString>

namespace boleto {

// The picture of the bank code; raises when the code has none.
QImage logoBanco(const QString& codigo);

} // namespace boleto
