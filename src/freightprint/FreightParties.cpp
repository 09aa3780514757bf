/*
 * Reads the current bill of the form's list and turns it into printable text and into sender and
 * recipient blocks. A flag on the bill decides for each party whether the address comes from the
 * list row or from the rural property query, which is reopened for that party. The results are
 * plain strings, so a page can hold both blocks although they share that one query. Nothing here
 * moves the list, so the caller must already stand on the right bill.
 */
#include "freightprint/FreightParties.h"

#include "freightprint/FreightListForm.h"
#include "platform/data/FormatFloat.h"

namespace freightprint {

namespace {

platform::data::Field* fretes(FreightListForm& form, const char* field)
{
    return form.Q_Fretes().fieldByName(QString::fromLatin1(field));
}

// The query is closed before its parameter changes and then opened again, so it reads the property
// of this party. The reference returned is the form's own query: the next call replaces its rows,
// so values must be copied out first.
platform::data::Query& propriedade(FreightListForm& form, const char* idField)
{
    platform::data::Query& q = form.Q_PropriedadeRural();
    q.close();
    q.paramByName(QStringLiteral("Propriedade")).setAsInteger(fretes(form, idField)->asInteger());
    q.open();
    return q;
}

QString campo(platform::data::Query& q, const char* field)
{
    return q.fieldByName(QString::fromLatin1(field))->asString();
}

// The bill's own value when it has one, else the fallback.
QString proprio(FreightListForm& form, const char* field, const QString& fallback)
{
    // Only a null brings in the fallback. The fallback is worked out by the caller before this
    // test, so it is read even when it is not used.
    platform::data::Field* f = fretes(form, field);
    return f->isNull() ? fallback : f->asString();
}

} // namespace

QString texto(FreightListForm& form, const char* field) { return fretes(form, field)->asString(); }

QString numero(FreightListForm& form, const char* field, const char* mask)
{
    return platform::data::formatFloat(QString::fromLatin1(mask), fretes(form, field)->asFloat());
}

BillParty remetente(FreightListForm& form)
{
    BillParty p;
    // Only the value 1 marks the sender as a rural property. The list has no separate sender
    // address on the bill, so there is no fallback chain as there is for the recipient.
    p.rural = fretes(form, "PROPRIEDADE_RURAL_REMETENTE")->asInteger() == 1;
    if (p.rural) {
        platform::data::Query& q = propriedade(form, "ID_PROPRIEDADE_REMETENTE");
        p.endereco = campo(q, "PROPRIEDADE");
        p.cidade = campo(q, "CIDADE");
        p.uf = campo(q, "UF");
        p.documento = campo(q, "CPF");
        p.inscricao = campo(q, "INSCRICAO");
    } else {
        p.endereco = texto(form, "END_REMETENTE");
        p.cidade = texto(form, "CID_REMETENTE");
        p.uf = texto(form, "UF_REMETENTE");
        p.documento = texto(form, "CPF_CNPJ_REMETENTE");
        p.inscricao = texto(form, "RG_INSC_REMETENTE");
    }
    return p;
}

BillParty destinatario(FreightListForm& form)
{
    BillParty p;
    p.rural = fretes(form, "PROPRIEDADE_RURAL_DESTINATARIO")->asInteger() == 1;
    if (p.rural) {
        platform::data::Query& q = propriedade(form, "ID_PROPRIEDADE_DESTINATARIO");
        // The choice is made field by field: a bill with only its own city prints that city with
        // the property's name and state. Document and registration are always those of the
        // property.
        p.endereco = proprio(form, "ENDERECO_DESTINATARIO", campo(q, "PROPRIEDADE"));
        p.cidade = proprio(form, "CIDADE_DESTINATARIO", campo(q, "CIDADE"));
        p.uf = proprio(form, "UF_DESTINATARIO", campo(q, "UF"));
        p.documento = campo(q, "CPF");
        p.inscricao = campo(q, "INSCRICAO");
    } else {
        // The same rule for an ordinary recipient, with the entity's address as the fallback.
        p.endereco = proprio(form, "ENDERECO_DESTINATARIO", texto(form, "END_DESTIN"));
        p.cidade = proprio(form, "CIDADE_DESTINATARIO", texto(form, "CID_DESTIN"));
        p.uf = proprio(form, "UF_DESTINATARIO", texto(form, "UF_DESTIN"));
        p.documento = texto(form, "CPF_CNPJ_DESTINATARIO");
        p.inscricao = texto(form, "RG_INSC_DESTINATARIO");
    }
    return p;
}

} // namespace freightprint
