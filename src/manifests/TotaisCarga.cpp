/*
 * Formats the fields of a load totals row and writes six of them into one label line. The formats
 * must be set first, because the label is built from each field's displayText.
 */
#include "manifests/TotaisCarga.h"

#include "platform/Lit.h"
#include "platform/data/Dataset.h"

#include <QLabel>

void manifests::MostraTotaisCarga(platform::data::Dataset& peso, QLabel* label)
{
    using platform::lit;
    for (const char* c : {"PESO_BRUTO", "PESO_LIQUIDO", "CAPACIDADE_CARGA", "CAPACIDADE_DISPONIVEL", "VALOR_TOTAL"})
        peso.fieldByName(lit(c))->setDisplayFormat(QStringLiteral("###,##0.00"));
    for (const char* c : {"VOLUME_M3", "CAPACIDADE_M3", "CAPACIDADE_DISPONIVEL_M3"})
        peso.fieldByName(lit(c))->setDisplayFormat(QStringLiteral(",0.00"));
    const auto t = [&peso](const char* c) { return peso.fieldByName(lit(c))->displayText(); };
    // One arg call with all six texts fills the placeholders in a single pass, so a value is not
    // searched for placeholders.
    label->setText(
        QStringLiteral(
            "Bruto %1 Kg   Capacidade %2 Kg   Disponível %3 Kg   |   %4 M³   Capacidade %5 M³   Disponível %6 M³")
            .arg(t("PESO_BRUTO"), t("CAPACIDADE_CARGA"), t("CAPACIDADE_DISPONIVEL"), t("VOLUME_M3"), t("CAPACIDADE_M3"),
                 t("CAPACIDADE_DISPONIVEL_M3")));
}
