#pragma once
// The error window: every unhandled error of the module comes to Translate, which shows the server's
// translation of the raw text and keeps the raw text for "Copiar informações técnicas". Errors of the
// accounting posting ("CTB_ONLINE") go to the accounting-inconsistency list instead.
#include "platform/ui/Form.h"

#include <QString>

#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TF_Erro : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    QLabel* Image1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copiarinformaestcnicas1 = nullptr;
    QAction* Fechar1 = nullptr;

    // The raw text of the last error shown.
    QString sMensagemTecnica;

    // The application's error handler.
    void Translate(QObject* Sender, const std::exception& E);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The raw text of an error, as the server or the layer gave it.
    static QString rawText(const std::exception& E);

private:
    void createComponents();
    void createLayout();
    void contabilizacaoComInconsistencia();
    QString mensagemErro(const QString& raw) const;
};
