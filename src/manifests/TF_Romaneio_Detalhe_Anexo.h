#pragma once
// The attachment entry (global F_Romaneio_Detalhe_Anexo): one or more files and one description for them.
// The manifest detail shows it modally and then reads the chosen files and the description; a window left
// other than by "&Grava" hands over no file.
#include "base/TF_DetailGrid5.h"
#include "platform/ui/FormInstance.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The open dialog of several files: its filter and, after Execute, the files chosen, in the dialog's order.
struct TDialogoAbrirArquivos {
    QString Filter = QStringLiteral("*.*");
    QStringList Files;
    QString FileName() const { return Files.value(0); }
    // False when cancelled (the list is then empty).
    bool Execute(QWidget* owner);
};

class TF_Romaneio_Detalhe_Anexo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Romaneio_Detalhe_Anexo(QWidget* owner = nullptr);

    QLineEdit* edtArquivo = nullptr;
    QToolButton* B_Anexo = nullptr;
    QPlainTextEdit* edtDescricao = nullptr;
    TDialogoAbrirArquivos OpenDialogAnexo;

    // ---- handlers ----
    void FormShow() override;
    void FormClose(bool& Fecha) override;
    void B_AnexoClick();
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;

private:
    void createComponents();
    void createLayout();

    QString arquivoAnexado;
    bool gravando_ = false; // closing through "&Grava"
};

extern platform::ui::FormInstance<TF_Romaneio_Detalhe_Anexo> F_Romaneio_Detalhe_Anexo;
