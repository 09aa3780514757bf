/*
 * Builds the base window for report parameters and does the work its buttons and descendants
 * share. Clicks on the view and print buttons go through executaGuardado, which runs the handlers
 * FormCreate bound to virtual methods, so a descendant only overrides those methods. The text
 * spreadsheet and the PDF ask before replacing a file and confirm success, the typed spreadsheet
 * offers to open its result, and the CSV export ends without a message. Failures differ too: the
 * typed spreadsheet reports them to the user here, while the CSV export throws them on to its
 * caller.
 */
#include "base/TF_Print_Form5.h"

#include "base/Componentes.h"
#include "base/ExportaCsv.h"
#include "base/ExportaPlanilha.h"
#include "base/TF_Preview.h"
#include "base/TF_RelatorioExportar.h"
#include "frame/ModuleErrors.h"
#include "platform/Abort.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/export/OpenWithDesktop.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QFile>
#include <QFrame>
#include <QPrintDialog>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

// TF_RelatorioExportar points this instance at its own hidden form while that dialog lives.
platform::ui::FormInstance<TF_Print_Form5> F_Print_Form5;

namespace {

using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

const QString kArquivoExiste =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// Each entry is keyed by an object name and gives its texts in the order Portuguese, Spanish,
// English.
platform::i18n::StringTable textos()
{
    platform::i18n::StringTable t;
    t.caption(QStringLiteral("F_Print_Form5"), QStringLiteral("Relatorio"), QStringLiteral("Reporte"),
              QStringLiteral("Report"));
    t.caption(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("&Ver"),
              QStringLiteral("&View"));
    t.hint(QStringLiteral("B_Visualiza"), QStringLiteral("Exibir o relatório em vídeo"),
           QStringLiteral("Vea el informe en video"), QStringLiteral("View the report on video"));
    t.caption(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Imprime"),
              QStringLiteral("&Print"));
    t.hint(QStringLiteral("B_Imprime"), QStringLiteral("Imprimir o relatório"), QStringLiteral("Imprimir el informe"),
           QStringLiteral("Print the report"));
    t.caption(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("&Envia"), QStringLiteral("&Send"));
    t.hint(QStringLiteral("B_Envia"), QStringLiteral("Enviar E-mail"), QStringLiteral("Enviar correo"),
           QStringLiteral("Send E-mail"));
    t.caption(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"));
    t.hint(QStringLiteral("B_Sair"), QStringLiteral("Fechar a janela"), QStringLiteral("Cierre la ventana"),
           QStringLiteral("Close the window"));
    return t;
}

} // namespace

// The order matters: createLayout places Bar.Panel_ToolBar, which exists only after
// createComponents has called makeToolBar.
TF_Print_Form5::TF_Print_Form5(QWidget* owner) : base::ScreenForm(owner)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    createComponents();
    createLayout();
}

// QPrinter is not a QObject, so no Qt parent would free it; the form owns it and deletes it here.
TF_Print_Form5::~TF_Print_Form5() { delete PrintDialog1; }

void TF_Print_Form5::createComponents()
{
    using platform::ui::connectGuarded;
    setWindowTitle(QStringLiteral("Relatorio"));
    Bar = base::makeToolBar(this);
    base::ToolBarFrame& bar = Bar;
    ToolBar1 = Bar.ToolBar1;
    B_Visualiza = base::addToolButton(bar, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                      QStringLiteral("Exibir o relatório em vídeo"), 70, 26);
    B_Imprime = base::addToolButton(bar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), 70, 26);
    B_Exportar = base::addToolButton(bar, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                     QStringLiteral("Exportar"), 70, 26);
    B_Envia = base::addToolButton(bar, QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                  QStringLiteral("Enviar E-mail"), 70, 26);
    B_Sair = base::addToolButton(bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a janela"), 70, 26);
    ToolButton6 = base::addSeparator(bar, QStringLiteral("ToolButton6"));
    // Export and mail start hidden because their click methods are empty here; a descendant that
    // overrides one must also show its button.
    B_Exportar->hide();
    B_Envia->hide();
    PrintDialog1 = new QPrinter;

    // Only view and print pass through the shared busy flag; the other three buttons call their
    // virtual methods directly.
    connectGuarded(B_Visualiza, &QToolButton::clicked, this, [this] { ExecutaVisualizaFilho(); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { ExecutaImprimeFilho(); });
    connectGuarded(B_Exportar, &QToolButton::clicked, this, [this] { B_ExportarClick(); });
    connectGuarded(B_Envia, &QToolButton::clicked, this, [this] { B_EnviaClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    platform::ui::setEnterRule(this, platform::ui::EnterRule::Editor);

    siLang_F_Print_Form5 = new platform::i18n::FormTranslator(this, textos());
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
}

void TF_Print_Form5::createLayout()
{
    // This list replaces the window flags, so the title bar has a close button but none to
    // minimize or maximize, which fits the fixed size set next.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(481, 199);
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(Bar.Panel_ToolBar);
}

// Until this has run, both stored handlers are empty and a click on view or print calls nothing.
// An overriding descendant must therefore call it. The lambdas make virtual calls, so they reach
// the descendant's own B_VisualizaClick and B_ImprimeClick.
void TF_Print_Form5::FormCreate()
{
    platform::ui::processMessages();
    // The descendant's handlers of the two buttons, run through the guard against double clicks.
    EventoVisualizaFilho = [this] { B_VisualizaClick(); };
    EventoImprimeFilho = [this] { B_ImprimeClick(); };
    BotaoClicado = false;
}

void TF_Print_Form5::ExecutaVisualizaFilho() { executaGuardado(EventoVisualizaFilho); }

void TF_Print_Form5::ExecutaImprimeFilho() { executaGuardado(EventoImprimeFilho); }

// The handler comes in as a reference to the member, not a copy, so a value assigned to it while
// created() runs is the one called below. The active control is cleared before the flag is tested,
// which means an ignored click clears it too.
void TF_Print_Form5::executaGuardado(const std::function<void()>& evento)
{
    created();
    platform::ui::clearActiveControl(this);
    if (BotaoClicado)
        return;
    // One flag serves both buttons. If the first click opens a modal window and a second click
    // arrives meanwhile, the second finds true and returns; a print click during a running preview
    // is dropped the same way. The rollback puts false back when the handler returns or throws, so
    // an exception cannot leave the buttons dead.
    const QScopedValueRollback<bool> clicado(BotaoClicado, true);
    if (evento)
        evento();
}

void TF_Print_Form5::B_SairClick() { Close(); }

void TF_Print_Form5::ToolButton6Click() { close(); }

// The dialog works on PrintDialog1 itself, so the settings the user accepts stay in that printer
// for as long as the form lives.
void TF_Print_Form5::B_ConfiguraClick()
{
    QPrintDialog dialogo(PrintDialog1, this);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    platform::ui::runModal(&dialogo);
}

void TF_Print_Form5::Preview(platform::report::Report& Report)
{
    F_Preview.create();
    // The guard needs a name: a discarded temporary would end at once, before the modal Execute
    // has used the form.
    auto liberar = F_Preview.releaseAfterUse();
    F_Preview->Execute(Report);
}

// An empty result means the file was opened. Otherwise the returned text is dropped and the user
// gets the fixed warning. The second parameter is ignored.
void TF_Print_Form5::AbrePlanilha(const QString& FileName, const QString&)
{
    if (platform::exporting::openWithDefaultApplication(FileName).isEmpty())
        return;
    platform::ui::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                            "Verifique se algum destes softwares estão instalado!"),
                             MsgKind::Warning, MsgButtons::Ok, QStringLiteral(".:: Advertência ::."), this);
}

// Asks only when the file exists, and takes every answer but Yes as a refusal. It does not open
// the file, so a later write can still fail.
bool TF_Print_Form5::podeGravar(const QString& arquivo)
{
    if (!QFile::exists(arquivo))
        return true;
    return platform::ui::messageBox(kArquivoExiste, MsgKind::Warning, MsgButtons::YesNo, std::nullopt, this)
           == Answer::Yes;
}

void TF_Print_Form5::exportar_excel(platform::data::Dataset& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!podeGravar(caminho))
        return;
    {
        // The inner block ends the hourglass before the message box appears. If the export throws,
        // the cursor is still restored and the success message is skipped.
        platform::ui::HourglassCursor ampulheta;
        base::Exporta_PlanilhaPorTexto(Q_Registro, caminho, NumeroTotalColunas);
    }
    platform::ui::messageBox(kExportado, MsgKind::Information, MsgButtons::Ok, std::nullopt, this);
}

// Shared by exportar_excel2 and exportar_excel_filtro_fields. It does not call podeGravar, so a
// caller that wants the overwrite question must ask it first. The try block also covers the final
// question and AbrePlanilha, so an exception from either is reported as a failed export.
void TF_Print_Form5::exportaPlanilhaTipada(platform::data::Dataset& dados, const QString& arquivo,
                                           const std::function<bool(const platform::data::Field&)>& incluir)
{
    try {
        base::Exporta_PlanilhaTipada(dados, arquivo, incluir);
        if (platform::ui::messageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                     MsgKind::Question, MsgButtons::YesNo, QStringLiteral(".:: Processo Concluído ::."),
                                     this)
            == Answer::Yes)
            AbrePlanilha(arquivo);
    } catch (const platform::Abort&) {
        // This handler stands before the general one so that an abort passes through to the caller
        // and is not shown as a file error.
        throw;
    } catch (const std::exception& e) {
        // The export ends here; the user sees the usual text and the cause stays at hand for support.
        platform::ui::reportError(
            frame::ErrorWithCause(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado "
                                                 "o programa: Office ou OpenOffice."),
                                  QString::fromUtf8(e.what())),
            this);
    }
}

void TF_Print_Form5::exportar_excel2(platform::data::Dataset& Q_Registro, const QString& caminho)
{
    exportaPlanilhaTipada(Q_Registro, caminho, {});
}

// Picks fields by display name, with a comma required on both sides of each name. With
// ",Empresa,Data," the field Data is looked up as ",Data," and included; with "Empresa,Data"
// neither name matches, as one lacks its leading comma and the other its trailing one. The
// delimiters keep Data from matching inside a longer name. Case and spaces count, and an empty
// list includes no field.
void TF_Print_Form5::exportar_excel_filtro_fields(platform::data::Dataset& Q_Registro, const QString& pFields,
                                                  const QString& caminho)
{
    exportaPlanilhaTipada(Q_Registro, caminho, [pFields](const platform::data::Field& campo) {
        return pFields.contains(QLatin1Char(',') + campo.displayName() + QLatin1Char(','));
    });
}

void TF_Print_Form5::exportar_csv_filtro_fields(platform::data::Dataset& DataSet, const QString& caminho,
                                                const QString& pJsonArrayStr)
{
    try {
        base::Exporta_CsvCampos(DataSet, caminho, pJsonArrayStr);
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString causa = QString::fromUtf8(e.what());
        // The caller gets the cause twice: appended to the message for the user, and on its own as
        // the error's cause.
        throw frame::ErrorWithCause(QStringLiteral("Erro ao Gerar Arquivo!\r") + causa, causa);
    }
}

// The existence check uses the path exactly as given, so the caller must add any extension
// beforehand, as TF_RelatorioExportar does.
void TF_Print_Form5::exportar_pdf(platform::report::Report& ppRelatorio, const QString& caminho)
{
    if (!podeGravar(caminho))
        return;
    platform::report::writePdf(ppRelatorio, caminho);
    platform::ui::messageBox(kExportado, MsgKind::Information, MsgButtons::Ok, std::nullopt, this);
}

// The query and the report are only lent to the dialog and must live until showModal returns.
// Either may be null; saving in the matching format then writes nothing. The fields are set before
// the window opens because its save button reads them.
void TF_Print_Form5::exportar_relatorio(platform::data::Query* Q_Registro, platform::report::Report* ppRelatorio,
                                        int NumeroTotalColunas)
{
    F_RelatorioExportar.create();
    auto liberar = F_RelatorioExportar.releaseAfterUse();
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->showModal();
}
