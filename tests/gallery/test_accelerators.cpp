// Every screen of the gallery opened the way a user reaches it: each Alt+letter of its tool bars and buttons,
// pressed with the cursor where the screen put it. A letter that one visible and enabled control alone has runs
// that control; where several share it, the one that runs is written out below from each screen's design, and a
// letter found shared with no line there fails, so that its line is written by hand too. A tab brings its page
// to the front, a label puts the cursor in its buddy.
// What a button does is not run here: its press is counted and it must come back up (a button pressed by its
// accelerator clicks as it does), while its click reaches no handler (the screen's other tests run them).
#include "Gallery.h"
#include "SharedStage.h"
#include "Stage.h"

#include "support/ScreenTestKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A control that the keys reach; for a page control, the tab.
struct Alvo {
    QWidget* controle = nullptr;
    int aba = -1;
};

bool tem(const QKeySequence& teclas, QKeyCombination alt) { return teclas.count() == 1 && teclas[0] == alt; }

bool alcancavel(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The window's visible and enabled controls whose accelerator is the keys, in no particular order.
std::vector<Alvo> alvosDe(QWidget& janela, QKeyCombination alt)
{
    std::vector<Alvo> alvos;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (w->window() != &janela || !alcancavel(w))
            continue;
        if (auto* barra = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < barra->count(); ++i)
                if (barra->isTabVisible(i) && barra->isTabEnabled(i)
                    && tem(QKeySequence::mnemonic(barra->tabText(i)), alt))
                    alvos.push_back({barra, i});
        } else if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
            if (tem(botao->shortcut(), alt))
                alvos.push_back({botao});
        } else if (auto* rotulo = qobject_cast<QLabel*>(w)) {
            if (rotulo->buddy() && alcancavel(rotulo->buddy()) && tem(QKeySequence::mnemonic(rotulo->text()), alt))
                alvos.push_back({rotulo});
        } else if (auto* caixa = qobject_cast<QGroupBox*>(w)) {
            if (tem(QKeySequence::mnemonic(caixa->title()), alt))
                alvos.push_back({caixa});
        }
    }
    return alvos;
}

// The control that runs for a letter that several controls of a screen share, by the screen's design: the
// button pressed, or the field that the cursor goes to (a label's buddy).
struct Partilhada {
    const char* tela;
    Qt::Key letra;
    const char* primeiro; // objectName
    bool cursor = false;
};
const Partilhada partilhadas[] = {
    // The tool bar's "&Localiza" before its "&Legenda"
    {"TF_Romaneio", Qt::Key_L, "B_Localiza"},
    {"TF_Romaneio-planejamento", Qt::Key_L, "B_Localiza"},
    // The filter's "F&iltro" at the top of the page, before "&Itens Pedido" in the buttons under the pages
    {"TF_Romaneio_Detalhe_Pedido_Romaneio", Qt::Key_I, "CheckBox1"},
    // The search's label "&Pesquisa" in the fields above the production boxes
    {"TF_DigitacaoPedido", Qt::Key_P, "Word_Search", true},
    // The tool bar's "&Fechar" before the page control's tab "&Fretes"
    {"TF_DigitacaoPedidoDetalhe", Qt::Key_F, "B_FecharPedido"},
    {"TF_DigitacaoPedidoDetalhe-distribuicao", Qt::Key_F, "B_FecharPedido"},
    // The base form's "&Sair" first in the tool bar, before "&Salvar"
    {"TF_RelatorioExportar", Qt::Key_S, "B_Sair"},
};

const Partilhada* partilhada(const QString& tela, QKeyCombination alt)
{
    for (const Partilhada& p : partilhadas)
        if (tela == QLatin1String(p.tela) && alt == QKeyCombination(Qt::AltModifier, p.letra))
            return &p;
    return nullptr;
}

QString nome(const Alvo& a)
{
    if (auto* barra = qobject_cast<QTabBar*>(a.controle))
        return QStringLiteral("tab \"%1\"").arg(barra->tabText(a.aba));
    return a.controle->objectName().isEmpty() ? QString::fromLatin1(a.controle->metaObject()->className())
                                              : a.controle->objectName();
}

QList<QAbstractButton*> botoesDe(QWidget& janela)
{
    QList<QAbstractButton*> botoes;
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>())
        if (b->window() == &janela)
            botoes.append(b);
    return botoes;
}

// Alt and a character: a button's accelerator.
bool acelerador(const QKeySequence& teclas)
{
    if (teclas.count() != 1)
        return false;
    const QKeyCombination k = teclas[0];
    return k.keyboardModifiers() == Qt::AltModifier && k.key() < Qt::Key_Escape;
}

// While it lives the buttons' clicks (and their groups') reach nobody; each check box keeps its state.
class CliquesRetidos {
public:
    explicit CliquesRetidos(QWidget& janela)
    {
        for (QAbstractButton* b : botoesDe(janela)) {
            botoes_.emplace_back(b, b->isChecked());
            b->blockSignals(true);
        }
        for (QButtonGroup* g : janela.findChildren<QButtonGroup*>()) {
            grupos_.emplace_back(g);
            g->blockSignals(true);
        }
    }
    ~CliquesRetidos()
    {
        for (auto& [b, marcado] : botoes_)
            if (b && b->isCheckable() && b->isChecked() != marcado)
                b->setChecked(marcado);
        for (auto& [b, marcado] : botoes_)
            if (b)
                b->blockSignals(false);
        for (auto& g : grupos_)
            if (g)
                g->blockSignals(false);
    }

private:
    std::vector<std::pair<QPointer<QAbstractButton>, bool>> botoes_;
    std::vector<QPointer<QButtonGroup>> grupos_;
};

// Presses Alt+letter where the cursor is and checks that exactly the control that the letter is for ran.
void pressionaEConfere(QWidget& janela, const QString& tela, QKeyCombination alt)
{
    const std::vector<Alvo> alvos = alvosDe(janela, alt);
    const std::string teclas = QKeySequence(alt).toString().toStdString();
    const Partilhada* escrita = partilhada(tela, alt);
    if (alvos.size() > 1) {
        QStringList nomes;
        for (const Alvo& a : alvos)
            nomes << nome(a);
        std::printf("  %s: %s\n", teclas.c_str(), qPrintable(nomes.join(QStringLiteral(", "))));
        ASSERT_NE(escrita, nullptr) << teclas << " is shared by " << nomes.join(QStringLiteral(", ")).toStdString()
                                    << ": write down which of them runs";
    } else {
        ASSERT_EQ(escrita, nullptr) << teclas << " is no longer shared";
    }
    // The button that must be pressed, and the field the cursor must go to.
    QAbstractButton* esperado = nullptr;
    QWidget* campo = nullptr;
    if (escrita) {
        QWidget* primeiro = janela.findChild<QWidget*>(QLatin1String(escrita->primeiro));
        ASSERT_NE(primeiro, nullptr) << escrita->primeiro;
        if (escrita->cursor)
            campo = primeiro;
        else
            esperado = qobject_cast<QAbstractButton*>(primeiro);
        ASSERT_TRUE(campo || esperado) << escrita->primeiro << " is no button";
    } else if (alvos.size() == 1) {
        esperado = qobject_cast<QAbstractButton*>(alvos.front().controle);
        if (auto* rotulo = qobject_cast<QLabel*>(alvos.front().controle)) {
            esperado = qobject_cast<QAbstractButton*>(rotulo->buddy());
            if (!esperado)
                campo = rotulo->buddy();
        }
    }
    const QList<QAbstractButton*> botoes = botoesDe(janela);
    std::vector<std::unique_ptr<QSignalSpy>> pressoes;
    for (QAbstractButton* b : botoes)
        pressoes.push_back(std::make_unique<QSignalSpy>(b, &QAbstractButton::pressed));

    QWidget* foco = QApplication::focusWidget();
    QWidget* alvoDaTecla = foco && foco->window() == &janela ? foco : &janela;
    QTest::keyClick(alvoDaTecla, alt.key(), Qt::AltModifier);
    {
        const CliquesRetidos retidos(janela);
        const bool soltos = QTest::qWaitFor(
            [&] { return std::none_of(botoes.begin(), botoes.end(), [](QAbstractButton* b) { return b->isDown(); }); },
            2000);
        EXPECT_TRUE(soltos) << teclas << ": a button stayed down";
    }
    for (int i = 0; i < botoes.size(); ++i) {
        const int vezes = int(pressoes[size_t(i)]->count());
        EXPECT_EQ(vezes, botoes[i] == esperado ? 1 : 0)
            << teclas << " pressed " << botoes[i]->objectName().toStdString()
            << (esperado ? ", for " + esperado->objectName().toStdString() : std::string());
    }
    if (campo) {
        EXPECT_EQ(QApplication::focusWidget(), campo)
            << teclas << " puts the cursor in " << campo->objectName().toStdString();
    } else if (alvos.size() == 1) {
        if (auto* barra = qobject_cast<QTabBar*>(alvos.front().controle)) {
            EXPECT_EQ(barra->currentIndex(), alvos.front().aba)
                << teclas << " brings " << nome(alvos.front()).toStdString() << " up";
        }
    }
}

class Accelerators : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(Accelerators, EachAltLetterRunsTheFirstVisibleAndEnabledControlWithIt)
{
    const gallery::Screen* screen = gallerytest::screen(GetParam());
    ASSERT_NE(screen, nullptr);
    bool shown = false;
    const QString why = gallery::open(gallerytest::stage(), *screen, [&](QWidget& janela) {
        shown = true;
        // Each letter once, in the order of the buttons that have it.
        std::vector<QKeyCombination> letras;
        for (QAbstractButton* b : botoesDe(janela))
            if (acelerador(b->shortcut()) && std::find(letras.begin(), letras.end(), b->shortcut()[0]) == letras.end())
                letras.push_back(b->shortcut()[0]);
        std::printf("%s: %zu letters\n", qPrintable(screen->name), letras.size());
        for (const QKeyCombination alt : letras) {
            ASSERT_TRUE(janela.isVisible()) << "the screen went before " << QKeySequence(alt).toString().toStdString();
            pressionaEConfere(janela, screen->name, alt);
        }
        for (const Partilhada& p : partilhadas)
            if (screen->name == QLatin1String(p.tela)) {
                EXPECT_NE(std::find(letras.begin(), letras.end(), QKeyCombination(Qt::AltModifier, p.letra)),
                          letras.end())
                    << "no button has the letter written down for " << p.primeiro;
            }
    });
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_TRUE(shown);
    gallerytest::stage().restore();
}

INSTANTIATE_TEST_SUITE_P(Gallery, Accelerators, ::testing::ValuesIn(gallerytest::screenNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return gallerytest::testName(info.param);
                         });
