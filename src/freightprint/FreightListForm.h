#pragma once
// The host's freight list form (TF_Fretes_CTRC) as the print editions see it. The form belongs to the
// host, which implements this interface on it; the module reaches it with qobject_cast, which matches
// the interface by name and so works across the host and the loaded library.
//
// AtualizaListaFretes and RemoveQuebrasLinha are the module's own rules for that form; they are inline
// here so that the host's form runs the very same code when it fills its list.
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/report/TextPrinter.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class FreightListForm {
public:
    virtual ~FreightListForm() = default;

    // The bills listed; its current row is the bill printed. Parameters Pendentes, Impressos, Cancelados,
    // Empresa, Data_Inicial, Data_Final.
    virtual platform::data::Query& Q_Fretes() = 0;
    // One rural property by the parameter Propriedade: PROPRIEDADE, CIDADE, UF, INSCRICAO, CPF.
    virtual platform::data::Query& Q_PropriedadeRural() = 0;
    // The form's dot-matrix print job.
    virtual platform::report::TextPrinter& RDprint1() = 0;
    // DBGrid1's selected rows, bookmarks of Q_Fretes, in the grid's order.
    virtual QList<platform::data::Bookmark> selectedBookmarks() const = 0;

    // The filter controls.
    virtual bool cbPendentes() const = 0;
    virtual bool cbImpressos() const = 0;
    virtual bool cbCancelados() const = 0;
    virtual QVariant DBLookupComboBox1() const = 0; // the company's key value
    virtual QDate AdrockDateTimeEdit1() const = 0;  // first emission date
    virtual QDate AdrockDateTimeEdit2() const = 0;  // last emission date

    // Re-reads the list with the filter controls' values (on its first row).
    void AtualizaListaFretes()
    {
        platform::data::Query& q = Q_Fretes();
        q.close();
        const QString blank = QStringLiteral(" ");
        q.paramByName(QStringLiteral("Pendentes")).setAsString(cbPendentes() ? QStringLiteral("P") : blank);
        q.paramByName(QStringLiteral("Impressos")).setAsString(cbImpressos() ? QStringLiteral("I") : blank);
        q.paramByName(QStringLiteral("Cancelados")).setAsString(cbCancelados() ? QStringLiteral("C") : blank);
        q.paramByName(QStringLiteral("Empresa")).setAsFloat(DBLookupComboBox1().toDouble());
        q.paramByName(QStringLiteral("Data_Inicial")).setAsDate(AdrockDateTimeEdit1());
        q.paramByName(QStringLiteral("Data_Final")).setAsDate(AdrockDateTimeEdit2());
        q.open();
    }

    // Every carriage return and line feed becomes a blank, so remarks stay on their one print line.
    static QString RemoveQuebrasLinha(QString texto)
    {
        texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
        texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return texto;
    }
};

#define FreightListForm_iid "br.quillora.romaneio.FreightListForm/1"
Q_DECLARE_INTERFACE(FreightListForm, FreightListForm_iid)
