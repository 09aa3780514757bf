#pragma once
// The common search dialog (global F_PesquisaGlobal5): the caller passes its statement and search settings
// and gets the chosen row's key back. A search that finds exactly one row chooses it at once.
#include "base/PesquisaDialogo.h"

#include <QVariant>

class TF_PesquisaGlobal5 : public PesquisaDialogo {
    Q_OBJECT
public:
    static QStringList operadores();

    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    QPushButton* B_Localiza = nullptr;

    // The value of column ResultField (1-based) of the chosen row; Null when cancelled. Parametros are
    // bound to the caller's statement by name.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField, const PesquisaParametros& Parametros = {});

    void Busca() override;
    void B_LocalizaClick() { Busca(); }

private:
    void escondeRowid();
};
