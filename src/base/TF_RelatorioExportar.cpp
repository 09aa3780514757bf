/*
 * Asks for a format and a path, then exports a query to a spreadsheet or a report to PDF. The
 * caller sets Q_Registro, ppRelatorio and NumeroTotalColunas before showing the dialog, as
 * TF_Print_Form5::exportar_relatorio does. B_LocalizaClick checks the path and hands the work to a
 * hidden TF_Print_Form5, which asks about overwriting and confirms success.
 */
#include "base/TF_RelatorioExportar.h"

#include "base/TF_Print_Form5.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_RelatorioExportar> F_RelatorioExportar;

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    createComponents();
    createLayout();
    // The exports themselves are the report-parameter screen's; a hidden one lives as long as this
    // dialog (the screen that opened the dialog stays as it is).
    impressao_ = new TF_Print_Form5;
    // While this dialog lives, code that uses F_Print_Form5 reaches the hidden form.
    F_Print_Form5.assign(impressao_);
}

TF_RelatorioExportar::~TF_RelatorioExportar()
{
    // The global is cleared only if it still points at the hidden form, so an instance assigned
    // later is kept. Clearing it before the delete avoids a dangling pointer.
    if (F_Print_Form5.get() == impressao_)
        F_Print_Form5.assign(nullptr);
    delete impressao_.data();
}

void TF_RelatorioExportar::createComponents()
{
    setWindowTitle(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();
    Label1 = new QLabel(QStringLiteral("Formato"), this);
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    // B_LocalizaClick compares the text "PDF"; renaming that item here alone would send PDF
    // exports to the spreadsheet branch.
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label2 = new QLabel(QStringLiteral("Caminho"), this);
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    b_arquivo = new QPushButton(QStringLiteral("..."), this);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    platform::ui::connectGuarded(b_arquivo, &QPushButton::clicked, this, [this] { b_arquivoClick(); });
}

void TF_RelatorioExportar::createLayout()
{
    auto* campos = new QGridLayout;
    campos->setContentsMargins(8, 8, 8, 8);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(cxComboFormaExportar, 1, 0);
    campos->addWidget(Label2, 2, 0);
    campos->addWidget(caminho, 3, 0);
    campos->addWidget(b_arquivo, 3, 1);
    FormLayout->addLayout(campos);
    FormLayout->addStretch(1);
    resize(420, 180);
}

void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick()
{
    const QString arquivo = platform::ui::saveFileName(QStringLiteral("Salvar como"),
                                                       QStringLiteral("Planilha do Excel|*.xlsx|Documento PDF|*.pdf"),
                                                       QStringLiteral("xlsx"), caminho->text(), this);
    // An empty name means nothing was chosen, and the path already typed stays.
    if (!arquivo.isEmpty())
        caminho->setText(arquivo);
}

void TF_RelatorioExportar::B_LocalizaClick()
{
    TF_Consult_Form5::B_LocalizaClick();
    const QString destino = caminho->text();
    if (destino.isEmpty()) {
        platform::ui::messageBox(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
            platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok, std::nullopt, this);
        caminho->setFocus();
        return;
    }
    // The combo box decides the format, not the extension in the path.
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
        if (!ppRelatorio)
            return;
        // The extension is completed before the call so that the overwrite check sees the final
        // name: "lista" becomes "lista.pdf", "lista.PDF" stays, and "lista.xlsx" becomes
        // "lista.xlsx.pdf".
        const bool temExtensao = destino.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
        impressao_->exportar_pdf(*ppRelatorio, temExtensao ? destino : destino + QStringLiteral(".pdf"));
    } else if (Q_Registro) {
        // The spreadsheet path is passed on exactly as typed.
        impressao_->exportar_excel(*Q_Registro, destino, NumeroTotalColunas);
    }
}
