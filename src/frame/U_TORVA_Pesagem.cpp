// The weighing check of a manifest.
#include "frame/Statements.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"

using frame::tempQuery;

namespace {

// Existence is asked apart from the age, so an unknown number and an old weighing get different
// messages.
const QStringList kPesagem{QStringLiteral(" SELECT P.ID_PESAGEM "), QStringLiteral("   FROM TORVA_PEC.PESAGEM P "),
                           QStringLiteral("  WHERE P.ID_PESAGEM = :ID_PESAGEM")};

// A weighing created today counts as inside the three days, whatever its time of day.
const QStringList kPesagemRecente{
    QStringLiteral(" SELECT NVL(P.TARA,0) TARA, NVL(P.CANCELADO,0) CANCELADO, C.CONFERE_FATURAMENTO, P.PESO_BRUTO, "
                   "PR.DESABILITAR_PESAGEM_BALANCAO, PR.PERMITE_PESAGEM_MULT_ROMANEIO "),
    QStringLiteral("   FROM TORVA_PEC.PESAGEM P, "),
    QStringLiteral("        TORVA_PEC.CATEGORIA_PESAGEM C,"),
    QStringLiteral("        TORVA_VEN.PARAMETROS PR"),
    QStringLiteral("  WHERE P.ID_CATEGORIA_PESAGEM = C.ID_CATEGORIA_PESAGEM"),
    QStringLiteral("    AND PR.CODIGO_EMPRESA = P.CODIGO_EMPRESA"),
    QStringLiteral("    AND P.DATA_CRIACAO >= trunc(SYSDATE) - 3 AND P.DATA_CRIACAO < trunc(SYSDATE) + 1 "),
    QStringLiteral("    AND P.ID_PESAGEM = :ID_PESAGEM")};

// Finds another manifest on the same weighing, unless this manifest is tied to one on it as master
// or child. The first half of the union finds a child of this manifest on the weighing, the second
// finds its master there. For manifest 10, a manifest 20 on the weighing is a conflict, but not
// when 20 has 10 as its master. The subquery does not refer to R, so one such tie empties the
// whole result.
const QStringList kOutroRomaneio{
    QStringLiteral(" SELECT R.SEQUENCIAL_ROMANEIO "),
    QStringLiteral("   FROM TORVA_VEN.ROMANEIO R "),
    QStringLiteral("  WHERE R.ID_PESAGEM = :ID_PESAGEM "),
    QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO <> :SEQUENCIAL_ROMANEIO "),
    QStringLiteral("    AND NOT EXISTS (SELECT 1 "),
    QStringLiteral("                      FROM TORVA_VEN.ROMANEIO RM, "),
    QStringLiteral("                           TORVA_VEN.ROMANEIO RR "),
    QStringLiteral("                     WHERE RM.ID_PESAGEM = :ID_PESAGEM "),
    QStringLiteral("                       AND RR.SEQUENCIAL_ROMANEIO_MESTRE = :SEQUENCIAL_ROMANEIO "),
    QStringLiteral("                       AND RR.SEQUENCIAL_ROMANEIO =  RM.SEQUENCIAL_ROMANEIO "),
    QStringLiteral("                         union all "),
    QStringLiteral("                     SELECT 1 "),
    QStringLiteral("                        FROM TORVA_VEN.ROMANEIO RM, "),
    QStringLiteral("                             TORVA_VEN.ROMANEIO RR "),
    QStringLiteral("                       WHERE RM.ID_PESAGEM = :ID_PESAGEM "),
    QStringLiteral("                         AND RR.SEQUENCIAL_ROMANEIO_MESTRE = RM.SEQUENCIAL_ROMANEIO "),
    QStringLiteral("                         AND RR.SEQUENCIAL_ROMANEIO =  :SEQUENCIAL_ROMANEIO  ) "),
    QStringLiteral("    AND R.ID_PESAGEM = :ID_PESAGEM ")};

const QString kLinha = QStringLiteral("\r\n");

} // namespace

// An empty text means that the weighing may be used; otherwise the text holds the messages for the
// user. The checks run from existence to age, cancellation, use by another manifest, tare and
// category. Unknown, old and already used weighings end the check at once, while the other
// findings are collected.
QString ValidaPesagemRomaneio(double idPesagem, double sequencialRomaneio)
{
    // A cleared weighing field is no weighing, and there is nothing to check.
    if (idPesagem == 0)
        return {};

    QString result;
    {
        auto q = tempQuery(kPesagem);
        q->paramByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
        q->open();
        if (q->isEmpty())
            return QStringLiteral("A Pesagem informada não está cadastrada!") + kLinha;
    }

    // The window is counted in whole days: on the 10th it runs from the start of the 7th up to,
    // but not including, the start of the 11th. The parameters row is that of the weighing's own
    // company, not of the session's.
    auto p = tempQuery(kPesagemRecente);
    p->paramByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
    p->open();
    if (p->isEmpty())
        return QStringLiteral("A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma "
                              "nova pesagem!")
               + kLinha;

    // A cancelled weighing does not end the check, so its message can stand before later ones.
    if (p->fieldByName(QStringLiteral("CANCELADO"))->asInteger() == 1)
        result += QStringLiteral("Esta Pesagem está cancelada!") + kLinha;

    // The search for another manifest is needed only where the company does not let several
    // manifests share a weighing.
    if (p->fieldByName(QStringLiteral("PERMITE_PESAGEM_MULT_ROMANEIO"))->asInteger() == 0) {
        auto r = tempQuery(kOutroRomaneio);
        r->paramByName(QStringLiteral("ID_PESAGEM")).setAsFloat(idPesagem);
        r->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(sequencialRomaneio);
        r->open();
        // The number shown is that of the first row found. A cancellation message collected above
        // is kept in front, but tare and category are no longer checked.
        if (!r->isEmpty())
            return result + QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: ")
                   + r->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asString() + QStringLiteral(". Verifique!")
                   + kLinha;
    }

    // The statement turns a missing tare into 0, so one comparison covers both cases.
    if (p->fieldByName(QStringLiteral("TARA"))->asFloat() == 0)
        result += QStringLiteral("Esta Pesagem não possui a tara informada!") + kLinha;

    // Both columns must be 0 for this message. With CONFERE_FATURAMENTO 0 and
    // DESABILITAR_PESAGEM_BALANCAO 1 the category is accepted.
    if (p->fieldByName(QStringLiteral("CONFERE_FATURAMENTO"))->asInteger() == 0
        && p->fieldByName(QStringLiteral("DESABILITAR_PESAGEM_BALANCAO"))->asInteger() == 0)
        result += QStringLiteral("A categoria desta Pesagem não está configurada para estar disponível no Fechamento "
                                 "de Expedição! Verifique!");
    return result;
}

// The three statements appear in the order in which the check runs them.
platform::data::StatementList frame::catalogue::U_TORVA_Pesagem()
{
    return {
        {"ValidaPesagemRomaneio (weighing)", kPesagem.join(u'\n')},
        {"ValidaPesagemRomaneio (recent)", kPesagemRecente.join(u'\n')},
        {"ValidaPesagemRomaneio (other manifest)", kOutroRomaneio.join(u'\n')},
    };
}
