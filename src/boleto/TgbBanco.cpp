#include "boleto/TgbBanco.h"

#include "boleto/RegistroBancos.h"
#include "boleto/Rotinas.h"

namespace boleto {

void TgbBanco::setCodigo(const QString& codigo)
{
    // A code of three digits is its own fit: kept as given, a code the readers share stays one text.
    if (codigo.size() == 3 && SoDigitos(codigo) && codigo != QLatin1String("000")) {
        codigo_ = codigo;
        return;
    }
    const QString ajustado = Formatar(codigo, 3, kDireita, u'0');
    codigo_ = ajustado == QLatin1String("000") ? QString() : ajustado;
}

QString TgbBanco::Digito() const { return codigo_.isEmpty() ? QString() : Modulo11(codigo_, 9, false); }

QString TgbBanco::Nome() const { return despacho::GetNomeBanco(codigo_); }

void TgbBanco::Assign(const TgbBanco& source) { codigo_ = source.codigo_; } // fitted when it was set

} // namespace boleto
