#pragma once
// The twin of the common search dialog (global F_PesquisaGlobal2), with its own operator list; it never
// chooses a row by itself.
#include "base/PesquisaDialogo.h"

#include <QVariant>

class TF_PesquisaGlobal2 : public PesquisaDialogo {
    Q_OBJECT
public:
    static QStringList operadores();

    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    QPushButton* B_Pesquisa = nullptr;

    // The value of column ResultField (1-based) of the chosen row; Null when cancelled.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void Busca() override;
    void B_PesquisaClick() { Busca(); }

protected:
    void onShow() override;
};
