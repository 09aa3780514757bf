#pragma once
// The register's "&Imprime" saved to a PDF file with the preview's "Salva", for the tests that read it back.
#include "support/ManifestsFixture.h"

#include "base/TF_Listagem5.h"
#include "platform/report/PreviewWindow.h"

#include <QToolButton>

#include <vector>

// The pages the listing laid out, once its PDF is in `pdf`; `script` answers the preview and the file asked.
inline std::vector<platform::report::LaidOutPage> imprimeListagem(screentest::Script& script, TF_Romaneio& f,
                                                                  const QString& pdf)
{
    std::vector<platform::report::LaidOutPage> paginas;
    script.modal([&](QDialog& d) {
        paginas = F_Listagem5->QuickRep1.pages();
        screentest::click(static_cast<platform::report::PreviewWindow&>(d).B_Salva);
        return 0;
    });
    script.file(pdf);
    screentest::click(f.B_Print);
    return paginas;
}
