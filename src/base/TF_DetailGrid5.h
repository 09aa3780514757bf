#pragma once
// The record editor of most screens: its buttons run the exit check of the control being typed in
// before saving; deleting may skip the question; texts in three languages; title-click sorting of its
// detail grids.
#include "base/RecordEditor.h"

#include "platform/ui/Dialogs.h"

namespace platform::data {
class Field;
}
namespace platform::i18n {
class FormTranslator;
}

class TF_DetailGrid5 : public base::RecordEditor {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr);

    platform::i18n::FormTranslator* siLang_F_DetailGrid5 = nullptr;

    // With Pergunta asks IDS_0, otherwise takes Retorno; deletes only on Yes.
    void ExcluiRegistro(platform::data::Query* Query, bool Pergunta = true,
                        platform::ui::Answer Retorno = platform::ui::Answer::Yes);
    // Shows the record with saving switched off; the four controls get their states back afterwards.
    void ConsultaRegistro(platform::data::Query* Query);
    // Title click of a detail grid: always ascending.
    virtual void CliqueTitulo(platform::data::Field* Column);

    void ExecutaOnExit() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

    void FormCreate() override;
    void FormShow() override;
    void FormClose(bool& Fecha) override;
};
