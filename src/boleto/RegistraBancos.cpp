/*
 * Pairs each bank code with the operations built for it and enters the pair in the registry. Until
 * a code is entered, the dispatch raises for it or, for the slip texts, skips the step. The codes
 * all differ, so the order of the calls does not matter, and a second run replaces each entry
 * under the same code.
 */
#include "boleto/RegistraBancos.h"

#include "boleto/bancos/Bancos.h"

namespace boleto {

void RegistraBancos()
{
    using namespace bancos;
    registrarBanco(QStringLiteral("001"), banco001());
    registrarBanco(QStringLiteral("004"), banco004());
    registrarBanco(QStringLiteral("021"), banco021());
    registrarBanco(QStringLiteral("033"), banco033());
    registrarBanco(QStringLiteral("094"), banco094());
    registrarBanco(QStringLiteral("104"), banco104());
    // The same builder serves 133, 274, 329 and 457, so it is given the code and the name that
    // tell them apart. Such lines hold the code twice, as registry key and as argument, and the
    // two must agree.
    registrarBanco(QStringLiteral("133"), banco133(QStringLiteral("133"), QStringLiteral("CRESOL")));
    registrarBanco(QStringLiteral("208"), banco208());
    // Eight entries share this builder: 212, 224, 246, 594, 604, 637, 643 and 707. They differ
    // only in the code and name passed, so a change to the builder reaches all eight.
    registrarBanco(QStringLiteral("212"), banco212(QStringLiteral("212"), QStringLiteral(" Banco Original S/A")));
    registrarBanco(QStringLiteral("224"), banco212(QStringLiteral("224"), QStringLiteral("BANCO FIBRA")));
    registrarBanco(QStringLiteral("237"), banco237());
    registrarBanco(QStringLiteral("246"), banco212(QStringLiteral("246"), QStringLiteral("ABC do Brasil")));
    registrarBanco(QStringLiteral("274"), banco133(QStringLiteral("274"), QStringLiteral("Banco BMP")));
    registrarBanco(QStringLiteral("275"), banco275());
    registrarBanco(QStringLiteral("329"), banco133(QStringLiteral("329"), QStringLiteral("QI SCD")));
    registrarBanco(QStringLiteral("336"), banco336());
    registrarBanco(QStringLiteral("341"), banco341());
    registrarBanco(QStringLiteral("347"), banco347());
    registrarBanco(QStringLiteral("356"), banco356());
    registrarBanco(QStringLiteral("399"), banco399());
    registrarBanco(QStringLiteral("409"), banco409());
    registrarBanco(QStringLiteral("422"), banco422());
    registrarBanco(QStringLiteral("453"), banco453());
    registrarBanco(QStringLiteral("457"), banco133(QStringLiteral("457"), QStringLiteral("UY3")));
    registrarBanco(QStringLiteral("479"), banco479());
    registrarBanco(QStringLiteral("594"), banco212(QStringLiteral("594"), QStringLiteral("ASA SCD.")));
    registrarBanco(QStringLiteral("604"),
                   banco212(QStringLiteral("604"), QStringLiteral("BANCO INDUSTRIAL DO BRASIL")));
    registrarBanco(QStringLiteral("637"), banco212(QStringLiteral("637"), QStringLiteral("Banco Sofisa S.A.")));
    registrarBanco(QStringLiteral("643"), banco212(QStringLiteral("643"), QStringLiteral("Banco Pine S/A")));
    registrarBanco(QStringLiteral("653"), banco653());
    registrarBanco(QStringLiteral("707"), banco212(QStringLiteral("707"), QStringLiteral("DAYCOVAL")));
    registrarBanco(QStringLiteral("745"), banco745());
    registrarBanco(QStringLiteral("748"), banco748());
    registrarBanco(QStringLiteral("756"), banco756());
}

} // namespace boleto
