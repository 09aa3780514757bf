#pragma once
// What the module's exported entry points do (src/module wraps them as C functions for the host, starts
// the module before the first and runs LibExit itself). Each refuses unless the module is running.
class QSqlDatabase;
class QWidget;

namespace platform::ui {
class Form;
}

namespace frame {

// Adopts the host's connection, takes the hand-over parameters and sets the language.
void DBSync(const QSqlDatabase* hostDb);
// Opens the manifest register, modally (after the clock check) or beside the host.
void executa_romaneio(bool modal);
// The modal run of a created register: shown when the server's clock is within 3 hours of this
// computer's, else refused with a warning; freed in both cases.
void MostraRomaneio(platform::ui::Form* registerForm);
void ex_Impressao_Frete_CTRC_Colmisto(QWidget* form);
void ex_impressao_frete_ctrc_druvane(QWidget* form);

} // namespace frame
