#include "orders/editor/CasasDecimais.h"

#include <cmath>
#include <cstdint>

double ArredondaCasasDecimais(int Casas, double Valor)
{
    const double escala = Casas == 4 ? 10000.0 : 100.0;
    // The current rounding mode is to nearest, ties to even, on the product exactly as the processor has it.
    const double inteiro = std::nearbyint(Valor * std::pow(10.0, Casas));
    return inteiro / escala;
}

double TruncaCasasDecimais(int Casas, double Valor)
{
    const double potencia = std::pow(10.0, Casas);
    return std::trunc(Valor * potencia) * (1.0 / potencia);
}

double Truncar(double Valor)
{
    const double inteira = std::trunc(Valor);
    const double a = (Valor - inteira) * 100 + 0.0001;
    const auto t = static_cast<std::int16_t>(std::trunc(a));
    const double d = std::trunc((a - std::trunc(a)) * 10);
    return t / 100.0 + inteira + (d >= 5 ? 0.01 : 0.0);
}
