#pragma once
// The bank rules, one entry per bank, for the registry. A family that shares a free field takes its code
// and name.
#include "boleto/RegistroBancos.h"

class QString;

namespace boleto {
class TgbTitulo;
}

namespace boleto::bancos {

OperacoesBanco banco001();
OperacoesBanco banco004();
OperacoesBanco banco021();
OperacoesBanco banco033();
OperacoesBanco banco094();
OperacoesBanco banco104();
OperacoesBanco banco133(const QString& codigo, const QString& nome); // 133, 274, 329, 457
OperacoesBanco banco208();
OperacoesBanco banco212(const QString& codigo, const QString& nome); // 212, 224, 246, 594, 604, 637, 643, 707
OperacoesBanco banco237();
OperacoesBanco banco275();
OperacoesBanco banco336();
OperacoesBanco banco341();
OperacoesBanco banco347();
OperacoesBanco banco356();
OperacoesBanco banco399();
OperacoesBanco banco409();
OperacoesBanco banco422();
OperacoesBanco banco453();
OperacoesBanco banco479();
OperacoesBanco banco653();
OperacoesBanco banco745();
OperacoesBanco banco748();
OperacoesBanco banco756();

// The slip texts of bank 133's row, which bank 208 prints too, with the bank's own check digit.
TextosBoleto textos133(const TgbTitulo& t, const QString& dv, TextosBoleto textos);

} // namespace boleto::bancos
