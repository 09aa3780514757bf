// The manifest detail's warehouse file buttons.
#include "frame/Globals.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/expedicao/ArquivoArmazem.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>

using platform::ui::MsgButtons;
using platform::ui::MsgKind;

void TF_Romaneio_Detalhe::B_SalvarArquivoClick()
{
    platform::data::Query* r = Registro.Q_Romaneio;
    // Pending edits are saved first because the file routine receives just the session and the
    // manifest number, not the record on screen. Editing then resumes.
    if (r->isEditing()) {
        Grava();
        r->edit();
    }
    if (r->fieldByName(QStringLiteral("EXPEDIDO"))->asFloat() != 1)
        platform::ui::refuse(QStringLiteral(
            "Para Salvar o Arquivo é necessário marcar a opção \"Liberar para Expedição\"! Por favor, verifique!"));
    const double romaneio = r->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat();
    // The cast to an integer keeps the number readable: 1234567 gives Romaneio1234567.TXT, while
    // QString::number on the double would give 1.23457e+06.
    const QString caminho = platform::ui::saveFileName(
        QStringLiteral("Salvar Arquivo"), QStringLiteral("Arquivo Texto|*.TXT"), QStringLiteral("TXT"),
        QStringLiteral("Romaneio") + QString::number(qint64(romaneio)) + QStringLiteral(".TXT"), this);
    if (caminho.isEmpty())
        return;
    try {
        // Only a ForaDoLayout error becomes a refusal with its own text; other exceptions leave
        // this method, and the success message is not shown.
        manifests::armazem::salvarArquivoArmazem(Data_Base(), romaneio, caminho);
    } catch (const manifests::armazem::ForaDoLayout& e) {
        platform::ui::refuse(QString::fromUtf8(e.what()));
    }
    platform::ui::messageBox(QStringLiteral("Arquivo Gerado com Sucesso! "), MsgKind::Information, MsgButtons::Ok);
}

void TF_Romaneio_Detalhe::B_EnviarArquivoClick()
{
    platform::data::Query* r = Registro.Q_Romaneio;
    // Needs both the release flag and a Panel2 that is not hidden.
    if (r->fieldByName(QStringLiteral("EXPEDIDO"))->asFloat() != 1 || Panel2->isHidden())
        platform::ui::refuse(QStringLiteral(
            "Para Enviar o Arquivo é necessário marcar a opção \"Liberar para Expedição\"! Por favor, verifique!"));
    const double romaneio = r->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat();
    const QString numero = QString::number(qint64(romaneio));
    // Any answer but Yes, including closing the box, sends nothing.
    if (platform::ui::messageBox(QStringLiteral("Deseja enviar o Arquivo referente ao Romaneio ") + numero
                                     + QStringLiteral(" por e-mail ao Armazém?"),
                                 MsgKind::Warning, MsgButtons::YesNo, QStringLiteral("Atenção"))
        != platform::ui::Answer::Yes)
        return;
    try {
        // A failed sending is reported in an error box and goes no further, so the form stays
        // usable.
        manifests::armazem::EnviaEmailArmazem(Data_Base(), romaneio);
    } catch (const std::exception& e) {
        platform::ui::messageBox(QString::fromUtf8(e.what()), MsgKind::Error, MsgButtons::Ok);
    }
}
