/*
 * Asks for one or more files and a description shared by them, and leaves both in public members
 * for whoever showed the dialog. The file button fills OpenDialogAnexo.Files, saving checks that
 * list and the description, and closing decides whether the list survives. The gravando_ flag
 * carries that decision: FormClose empties the list unless the close came from B_GravaClick.
 */
#include "manifests/TF_Romaneio_Detalhe_Anexo.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

platform::ui::FormInstance<TF_Romaneio_Detalhe_Anexo> F_Romaneio_Detalhe_Anexo;

bool TDialogoAbrirArquivos::Execute(QWidget* owner)
{
    // The result replaces the earlier list even when the user cancels, so Files and the returned
    // value cannot disagree.
    Files = platform::ui::openFileNames(QStringLiteral("Abrir"), Filter, QString(), owner);
    return !Files.isEmpty();
}

TF_Romaneio_Detalhe_Anexo::TF_Romaneio_Detalhe_Anexo(QWidget* owner) : TF_DetailGrid5(owner)
{
    setObjectName(QStringLiteral("F_Romaneio_Detalhe_Anexo"));
    setWindowTitle(QStringLiteral("Romaneio - Detalhe - Anexo"));
    createComponents();
    createLayout();
}

void TF_Romaneio_Detalhe_Anexo::createComponents()
{
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setReadOnly(true);
    platform::ui::setControlColor(edtArquivo, platform::ui::clSilver());
    B_Anexo = new QToolButton(this);
    B_Anexo->setObjectName(QStringLiteral("B_Anexo"));
    B_Anexo->setText(QStringLiteral("..."));
    edtDescricao = new QPlainTextEdit(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    // Nothing here is a new record of a list: the base's "&Novo" is hidden.
    B_Novo->setVisible(false);
    platform::ui::connectGuarded(B_Anexo, &QToolButton::clicked, this, [this] { B_AnexoClick(); });
}

void TF_Romaneio_Detalhe_Anexo::createLayout()
{
    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 0, 0);
    campos->addWidget(edtArquivo, 0, 1);
    campos->addWidget(B_Anexo, 0, 2);
    campos->addWidget(new QLabel(QStringLiteral("Descrição"), this), 1, 0, Qt::AlignTop);
    campos->addWidget(edtDescricao, 1, 1, 1, 2);
    FormLayout->addLayout(campos, 1);
    resize(480, 260);
}

void TF_Romaneio_Detalhe_Anexo::FormShow()
{
    arquivoAnexado.clear();
    platform::ui::setFocusIfCan(edtArquivo);
    TF_DetailGrid5::FormShow();
}

void TF_Romaneio_Detalhe_Anexo::B_AnexoClick()
{
    if (!OpenDialogAnexo.Execute(this))
        return;
    // The box shows the first file alone: with three chosen, the other two are in Files but not on
    // screen.
    edtArquivo->setText(OpenDialogAnexo.FileName());
    platform::ui::setFocusIfCan(edtDescricao);
}

// The base's new record needs a record being edited, which this dialog never has.
void TF_Romaneio_Detalhe_Anexo::B_NovoClick()
{
    platform::ui::setFocusIfCan(edtArquivo);
    if (MainTable)
        TF_DetailGrid5::B_NovoClick();
}

void TF_Romaneio_Detalhe_Anexo::B_GravaClick()
{
    using platform::ui::MsgKind;
    // The two checks have no return of their own; they depend on refuse() leaving the handler.
    if (OpenDialogAnexo.Files.isEmpty())
        platform::ui::refuse(QStringLiteral("Atenção! Selecione ao menos um arquivo!"), MsgKind::Warning);
    if (edtDescricao->toPlainText().trimmed().isEmpty())
        platform::ui::refuse(QStringLiteral("Atenção! Informe o campo Descrição!"), MsgKind::Warning, edtDescricao);
    // FormClose runs inside close() and would empty Files without this flag. It is lowered again
    // so that a later close by another way still discards the files.
    gravando_ = true;
    close();
    gravando_ = false;
}

void TF_Romaneio_Detalhe_Anexo::B_SairClick()
{
    OpenDialogAnexo.Files.clear();
    TF_DetailGrid5::B_SairClick();
}

// Closed by the window's own button the dialog attaches nothing, as "&Sair" does.
void TF_Romaneio_Detalhe_Anexo::FormClose(bool& Fecha)
{
    // The base goes first because it may change Fecha; a close that is refused keeps the chosen
    // files.
    TF_DetailGrid5::FormClose(Fecha);
    if (Fecha && !gravando_)
        OpenDialogAnexo.Files.clear();
}
