#pragma once
// The record editor of the manifest detail and the transshipment detail. Its save first runs the exit
// check of the data-aware edit being typed in.
#include "base/RecordEditor.h"

namespace platform::i18n {
class FormTranslator;
}

class TF_DetailGrid2 : public base::RecordEditor {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* owner = nullptr);

    platform::i18n::FormTranslator* siLang_F_DetailGrid2 = nullptr;

    // Asks "Deseja excluir registro?"; on Yes deletes the current record in a transaction.
    void ExcluiRegistro(platform::data::Query* Query);
    // Shows the record with saving switched off.
    void ConsultaRegistro(platform::data::Query* Query);

    void Novo() override;
    void Grava() override;
    void ExecutaOnExit() override;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(bool& Fecha) override;
};
