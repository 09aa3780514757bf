#pragma once
// What the engine's tests share: dates, the text an error carries, and a suite with the banks registered.
#include "boleto/RegistraBancos.h"
#include "boleto/RegistroBancos.h"
#include "boleto/TgbTitulo.h"
#include "platform_report/QStringPrint.h"

#include <gtest/gtest.h>

#include <exception>

namespace boleto_test {

inline boleto::TDateTime dia(int d, int m, int y) { return boleto::TDateTime::fromDate(QDate(y, m, d)); }

// The text of the error fn raises; "" when it raises none.
template <class Fn>
QString erro(Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The banks as the module's start-up registers them.
class ComBancos : public ::testing::Test {
protected:
    static void SetUpTestSuite() { boleto::RegistraBancos(); }
};

} // namespace boleto_test
