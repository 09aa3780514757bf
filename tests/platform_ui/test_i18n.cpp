// Translation: a form's texts follow the active language, missing entries fall back to Portuguese.
#include "UiTestSupport.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/QtTranslations.h"
#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>

using namespace platform::i18n;

namespace {
StringTable entryGridTexts()
{
    return StringTable()
        .caption(QStringLiteral("F_Lista"), QStringLiteral("Lista"), QString(), QStringLiteral("List"))
        .caption(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"))
        .caption(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("En&contra"),
                 QStringLiteral("&Find"))
        .caption(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"))
        .caption(QStringLiteral("Grupo"), QStringLiteral("Dados"), QStringLiteral("Datos"), QStringLiteral("Data"))
        .hint(QStringLiteral("B_Sair"), QStringLiteral("Fechar a janela"), QString(),
              QStringLiteral("Close the window"))
        .string(QStringLiteral("IDS_0"), QStringLiteral("Listagem "), QStringLiteral("Listado"),
                QStringLiteral("Report"));
}

struct TranslatedForm : QWidget {
    TranslatedForm()
    {
        setObjectName(QStringLiteral("F_Lista"));
        sair = new QPushButton(this);
        sair->setObjectName(QStringLiteral("B_Sair"));
        localiza = new QPushButton(this);
        localiza->setObjectName(QStringLiteral("B_Localiza"));
        sair1 = new QAction(this);
        sair1->setObjectName(QStringLiteral("Sair1"));
        grupo = new QGroupBox(this);
        grupo->setObjectName(QStringLiteral("Grupo"));
        translator = new FormTranslator(this, entryGridTexts());
    }
    QPushButton* sair;
    QPushButton* localiza;
    QAction* sair1;
    QGroupBox* grupo;
    FormTranslator* translator;
};
} // namespace

TEST(Translation, SwitchingTheLanguageRetextsEveryOpenForm)
{
    TranslatedForm one, two;
    EXPECT_EQ(one.sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Lista"));

    LanguageDispatcher::instance().setLanguage(3);
    for (TranslatedForm* f : {&one, &two}) {
        EXPECT_EQ(f->sair->text(), QStringLiteral("E&xit"));
        EXPECT_EQ(f->localiza->text(), QStringLiteral("&Find"));
        EXPECT_EQ(f->sair1->text(), QStringLiteral("E&xit"));
        EXPECT_EQ(f->grupo->title(), QStringLiteral("Data"));
        EXPECT_EQ(f->sair->toolTip(), QStringLiteral("Close the window"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("List"));
        EXPECT_EQ(f->translator->str(QStringLiteral("IDS_0")), QStringLiteral("Report"));
    }

    LanguageDispatcher::instance().setLanguage(2);
    EXPECT_EQ(one.sair->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(one.windowTitle(), QStringLiteral("Lista"));             // no Spanish caption
    EXPECT_EQ(one.sair->toolTip(), QStringLiteral("Fechar a janela")); // no Spanish hint
    EXPECT_EQ(one.translator->str(QStringLiteral("IDS_0")), QStringLiteral("Listado"));

    TranslatedForm late; // created while Spanish is active
    EXPECT_EQ(late.localiza->text(), QStringLiteral("En&contra"));

    LanguageDispatcher::instance().setLanguage(7); // not a language: Portuguese
    EXPECT_EQ(activeLanguage(), 1);
    EXPECT_EQ(late.localiza->text(), QStringLiteral("&Localiza"));
    EXPECT_EQ(one.translator->str(QStringLiteral("IDS_0")), QStringLiteral("Listagem "));
}

// Qt's own dialogs speak the module's language, and follow it when it changes.
TEST(QtTranslations, QtsFileDialogFollowsTheModulesLanguage)
{
    ASSERT_TRUE(installQtTranslations()) << "qt6-translations-l10n is not installed";
    const struct {
        int language;
        const char* lookIn;
        const char* fileName;
        const char* cancel;
    } casos[] = {{Portuguese, "Procurar em:", "&Nome do arquivo:", "Cancelar"},
                 {Spanish, "Ver en:", "&Nombre de fichero:", "Cancelar"},
                 {English, "Look in:", "File &name:", "Cancel"}};
    QFileDialog shown(nullptr, QString(), QString()); // open while the language changes
    shown.setOption(QFileDialog::DontUseNativeDialog);
    for (const auto& c : casos) {
        LanguageDispatcher::instance().setLanguage(c.language);
        uitest::settle();
        QFileDialog dialog(nullptr, QString(), QString());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        for (QFileDialog* d : {&dialog, &shown}) {
            EXPECT_EQ(d->labelText(QFileDialog::LookIn), QString::fromUtf8(c.lookIn)) << c.language;
            EXPECT_EQ(d->labelText(QFileDialog::FileName), QString::fromUtf8(c.fileName)) << c.language;
            EXPECT_EQ(d->labelText(QFileDialog::Reject), QString::fromUtf8(c.cancel)) << c.language;
        }
    }
    LanguageDispatcher::instance().setLanguage(Portuguese);
}
