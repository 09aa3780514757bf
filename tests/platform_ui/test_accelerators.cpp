// Alt+letter that several controls of a form share, pressed with the cursor in a field, runs the first of them in
// form order (the order the form lays them out in) that is visible and enabled; a control on a page not in front
// is not visible. What the field holds reaches the record before the button's handler runs.
#include "UiTestSupport.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace platform::ui;

namespace {

QToolButton* botaoDeBarra(QWidget* barra, const char* nome, const char* texto)
{
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setFocusPolicy(Qt::NoFocus); // as a tool bar's button
    return b;
}

// A tool bar whose two buttons share the L, made in the other order than they are laid out; the field where the
// cursor is; a page control whose second page, not in front, has a third button with the L.
class Tela : public Form {
public:
    Tela()
    {
        auto* barra = new QWidget(this);
        Legenda = botaoDeBarra(barra, "Legenda", "&Legenda");
        Localiza = botaoDeBarra(barra, "Localiza", "&Localiza");
        auto* botoes = new QHBoxLayout(barra);
        botoes->addWidget(Localiza);
        botoes->addWidget(Legenda);
        Campo = new QLineEdit(this);
        Paginas = new QTabWidget(this);
        Paginas->addTab(new QWidget, QStringLiteral("Dados"));
        auto* outra = new QWidget;
        Limpa = new QToolButton(outra);
        Limpa->setText(QStringLiteral("&Limpa"));
        (new QVBoxLayout(outra))->addWidget(Limpa);
        Paginas->addTab(outra, QStringLiteral("Outra"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(barra);
        layout->addWidget(Campo);
        layout->addWidget(Paginas);
    }
    QToolButton* Localiza;
    QToolButton* Legenda;
    QToolButton* Limpa;
    QLineEdit* Campo;
    QTabWidget* Paginas;
};

// Presses Alt+letter on the focused control and lets the pressed button come back up (it clicks then).
void pressionaAlt(QWidget& tela, Qt::Key letra)
{
    QTest::keyClick(QApplication::focusWidget(), letra, Qt::AltModifier);
    const auto botoes = tela.findChildren<QAbstractButton*>();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::none_of(botoes.begin(), botoes.end(), [](QAbstractButton* b) { return b->isDown(); }); },
        2000));
    uitest::settle();
}

} // namespace

TEST(Accelerators, AShareLetterRunsTheFirstVisibleAndEnabledControlInFormOrder)
{
    const struct Caso {
        const char* nome;
        std::function<void(Tela&)> prepara;
        const char* clica; // the button that clicks, or null for none
    } casos[] = {
        {"the first laid out, though made second", [](Tela&) {}, "Localiza"},
        {"the first hidden", [](Tela& t) { t.Localiza->hide(); }, "Legenda"},
        {"the first disabled", [](Tela& t) { t.Localiza->setEnabled(false); }, "Legenda"},
        {"the first disabled, its page in front",
         [](Tela& t) {
             t.Localiza->setEnabled(false);
             t.Paginas->setCurrentIndex(1);
         },
         "Legenda"},
        {"both off: the one on the page in front",
         [](Tela& t) {
             t.Localiza->setEnabled(false);
             t.Legenda->hide();
             t.Paginas->setCurrentIndex(1);
         },
         "Limpa"},
        {"all off",
         [](Tela& t) {
             t.Localiza->hide();
             t.Legenda->setEnabled(false);
         },
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        uitest::Script script;
        Tela tela;
        uitest::activate(tela);
        c.prepara(tela);
        tela.Campo->setFocus();
        uitest::settle();
        QSignalSpy localiza(tela.Localiza, &QAbstractButton::clicked);
        QSignalSpy legenda(tela.Legenda, &QAbstractButton::clicked);
        QSignalSpy limpa(tela.Limpa, &QAbstractButton::clicked);
        pressionaAlt(tela, Qt::Key_L);
        const QString clica = QString::fromLatin1(c.clica ? c.clica : "");
        EXPECT_EQ(localiza.count(), clica == QLatin1String("Localiza") ? 1 : 0);
        EXPECT_EQ(legenda.count(), clica == QLatin1String("Legenda") ? 1 : 0);
        EXPECT_EQ(limpa.count(), clica == QLatin1String("Limpa") ? 1 : 0);
        EXPECT_EQ(QApplication::focusWidget(), tela.Campo); // a tool bar's button leaves the cursor in the field
    }
}

// The first control with the letter is no button: it does what Alt+letter does to it alone, and the button with the
// same letter after it stays still; a label whose buddy cannot take the cursor lets the button run.
TEST(Accelerators, AFirstControlOfAnotherKindDoesWhatItsLetterDoes)
{
    const struct Caso {
        const char* nome;
        std::function<QWidget*(QWidget& tela, QVBoxLayout& layout)> poe; // the control with the N, laid out first
        std::function<void(QWidget* controle)> confere;
        int novo = 0; // clicks of the button "&Novo" after it
    } casos[] = {
        {"a label whose buddy is disabled: the button runs",
         [](QWidget& tela, QVBoxLayout& layout) {
             auto* rotulo = new QLabel(QStringLiteral("&Nome"), &tela);
             auto* nome = new QLineEdit(&tela);
             nome->setEnabled(false);
             rotulo->setBuddy(nome);
             layout.addWidget(rotulo);
             layout.addWidget(nome);
             return rotulo;
         },
         [](QWidget*) {}, 1},
        {"a label: the cursor goes to its buddy",
         [](QWidget& tela, QVBoxLayout& layout) {
             auto* rotulo = new QLabel(QStringLiteral("&Nome"), &tela);
             auto* nome = new QLineEdit(&tela);
             rotulo->setBuddy(nome);
             layout.addWidget(rotulo);
             layout.addWidget(nome);
             return rotulo;
         },
         [](QWidget* rotulo) { EXPECT_EQ(QApplication::focusWidget(), static_cast<QLabel*>(rotulo)->buddy()); }},
        {"a check box: it toggles",
         [](QWidget& tela, QVBoxLayout& layout) {
             auto* caixa = new QCheckBox(QStringLiteral("&Notas"), &tela);
             layout.addWidget(caixa);
             return caixa;
         },
         [](QWidget* caixa) { EXPECT_TRUE(static_cast<QCheckBox*>(caixa)->isChecked()); }},
        {"a tab: its page comes to the front",
         [](QWidget& tela, QVBoxLayout& layout) {
             auto* paginas = new QTabWidget(&tela);
             paginas->addTab(new QWidget, QStringLiteral("Dados"));
             paginas->addTab(new QWidget, QStringLiteral("&Notas"));
             layout.addWidget(paginas);
             return paginas;
         },
         [](QWidget* paginas) { EXPECT_EQ(static_cast<QTabWidget*>(paginas)->currentIndex(), 1); }},
        {"a tab, before a control with the letter on its page control's page in front",
         [](QWidget& tela, QVBoxLayout& layout) {
             auto* paginas = new QTabWidget(&tela);
             auto* frente = new QWidget;
             auto* nada = new QPushButton(QStringLiteral("&Nada"), frente);
             (new QVBoxLayout(frente))->addWidget(nada);
             QObject::connect(nada, &QAbstractButton::clicked, paginas, [paginas] { paginas->setProperty("nada", 1); });
             paginas->addTab(frente, QStringLiteral("Dados"));
             paginas->addTab(new QWidget, QStringLiteral("&Notas"));
             layout.addWidget(paginas);
             return paginas;
         },
         [](QWidget* paginas) {
             EXPECT_EQ(static_cast<QTabWidget*>(paginas)->currentIndex(), 1);
             EXPECT_FALSE(paginas->property("nada").isValid()) << "the button on the page ran";
         }},
        {"a group box with a checked radio button: the cursor goes to that one",
         [](QWidget& tela, QVBoxLayout& layout) {
             auto* grupo = new QGroupBox(QStringLiteral("&Notas"), &tela);
             auto* dentro = new QVBoxLayout(grupo);
             dentro->addWidget(new QLineEdit(grupo));
             dentro->addWidget(new QRadioButton(QStringLiteral("Todas"), grupo));
             auto* marcado = new QRadioButton(QStringLiteral("Abertas"), grupo);
             marcado->setObjectName(QStringLiteral("marcado"));
             marcado->setChecked(true);
             dentro->addWidget(marcado);
             layout.addWidget(grupo);
             return grupo;
         },
         [](QWidget* grupo) {
             ASSERT_NE(QApplication::focusWidget(), nullptr);
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("marcado"));
         }},
        {"a group box: the cursor goes to its first control",
         [](QWidget& tela, QVBoxLayout& layout) {
             auto* grupo = new QGroupBox(QStringLiteral("&Notas"), &tela);
             (new QVBoxLayout(grupo))->addWidget(new QLineEdit(grupo));
             layout.addWidget(grupo);
             return grupo;
         },
         [](QWidget* grupo) {
             ASSERT_NE(QApplication::focusWidget(), nullptr);
             EXPECT_TRUE(grupo->isAncestorOf(QApplication::focusWidget()));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        uitest::Script script;
        Form tela;
        auto* layout = new QVBoxLayout(&tela);
        QWidget* primeiro = c.poe(tela, *layout);
        auto* campo = new QLineEdit(&tela);
        auto* Novo = new QToolButton(&tela);
        Novo->setText(QStringLiteral("&Novo"));
        Novo->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(campo);
        layout->addWidget(Novo);
        uitest::activate(tela);
        campo->setFocus();
        uitest::settle();
        QSignalSpy novo(Novo, &QAbstractButton::clicked);
        pressionaAlt(tela, Qt::Key_N);
        c.confere(primeiro);
        EXPECT_EQ(novo.count(), c.novo);
    }
}

// The save reached by a shared letter with the cursor still in the field posts what the field holds.
TEST(Accelerators, ASaveByASharedLetterTakesWhatTheFieldHolds)
{
    uitest::Script script;
    auto pessoas = uitest::people();
    Form tela;
    auto* barra = new QWidget(&tela);
    QToolButton* Grava = botaoDeBarra(barra, "Grava", "&Grava");
    QToolButton* Gera = botaoDeBarra(barra, "Gera", "&Gera");
    auto* botoes = new QHBoxLayout(barra);
    botoes->addWidget(Grava);
    botoes->addWidget(Gera);
    auto* nome = new DBEdit(&tela);
    nome->setDataSource(pessoas.get(), QStringLiteral("NOME"));
    auto* layout = new QVBoxLayout(&tela);
    layout->addWidget(barra);
    layout->addWidget(nome);
    QString gravado;
    connectGuarded(Grava, &QToolButton::clicked, &tela, [&] {
        pessoas->post();
        gravado = pessoas->fieldByName(QStringLiteral("NOME"))->asString();
    });
    QSignalSpy gera(Gera, &QAbstractButton::clicked);
    uitest::activate(tela);
    screentest::typeInto(nome, QStringLiteral("Bia"));
    pressionaAlt(tela, Qt::Key_G);
    EXPECT_EQ(gravado, QStringLiteral("Bia"));
    EXPECT_EQ(gera.count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), nome);
}
