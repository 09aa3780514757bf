// Every screen of the gallery opened the way a user reaches it: each Alt+letter of its tool bars and buttons,
// pressed with the cursor where the screen put it, runs exactly the first visible and enabled control with that
// letter in form order (the order the screen lays them out in, a page control's tabs first): that button,
// and no other, is pressed; a tab brings its page to the front, a label puts the cursor in its buddy.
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
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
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

// The window's widgets in form order: under each widget, a page control's tab bar, what its layouts place (in
// their order), then the rest as they were made, each followed by its own.
void emOrdem(QWidget* pai, std::vector<QWidget*>& ordem)
{
    std::vector<QWidget*> filhos;
    const auto poe = [&](QWidget* w) {
        if (w && w->parentWidget() == pai && !w->isWindow() && std::find(filhos.begin(), filhos.end(), w) == filhos.end())
            filhos.push_back(w);
    };
    for (QTabBar* barra : pai->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        poe(barra);
    const std::function<void(QLayout*)> dispostos = [&](QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            poe(layout->itemAt(i)->widget());
            if (QLayout* dentro = layout->itemAt(i)->layout())
                dispostos(dentro);
        }
    };
    if (pai->layout())
        dispostos(pai->layout());
    for (QWidget* w : pai->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        poe(w);
    for (QWidget* w : filhos) {
        ordem.push_back(w);
        emOrdem(w, ordem);
    }
}

// The window's visible and enabled controls whose accelerator is the keys, in form order.
std::vector<Alvo> alvosDe(QWidget& janela, QKeyCombination alt)
{
    std::vector<QWidget*> ordem;
    emOrdem(&janela, ordem);
    std::vector<Alvo> alvos;
    for (QWidget* w : ordem) {
        if (!alcancavel(w))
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

// Presses Alt+letter where the cursor is and checks that exactly the first control with it ran.
void pressionaEConfere(QWidget& janela, QKeyCombination alt)
{
    const std::vector<Alvo> alvos = alvosDe(janela, alt);
    const std::string teclas = QKeySequence(alt).toString().toStdString();
    if (alvos.size() > 1) {
        QStringList nomes;
        for (const Alvo& a : alvos)
            nomes << nome(a);
        std::printf("  %s: %s\n", teclas.c_str(), qPrintable(nomes.join(QStringLiteral(", "))));
    }
    // The button that must be pressed: the first control, or the buddy of a label that comes first.
    QAbstractButton* esperado = nullptr;
    if (!alvos.empty()) {
        esperado = qobject_cast<QAbstractButton*>(alvos.front().controle);
        if (auto* rotulo = qobject_cast<QLabel*>(alvos.front().controle))
            esperado = qobject_cast<QAbstractButton*>(rotulo->buddy());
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
            << (alvos.empty() ? std::string(", which nothing has") : ", first with it: " + nome(alvos.front()).toStdString());
    }
    if (alvos.empty())
        return;
    const Alvo& primeiro = alvos.front();
    if (auto* barra = qobject_cast<QTabBar*>(primeiro.controle)) {
        EXPECT_EQ(barra->currentIndex(), primeiro.aba) << teclas << " brings " << nome(primeiro).toStdString() << " up";
    } else if (auto* rotulo = qobject_cast<QLabel*>(primeiro.controle); rotulo && !esperado) {
        EXPECT_EQ(QApplication::focusWidget(), rotulo->buddy()) << teclas << " puts the cursor in the buddy";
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
            if (acelerador(b->shortcut())
                && std::find(letras.begin(), letras.end(), b->shortcut()[0]) == letras.end())
                letras.push_back(b->shortcut()[0]);
        std::printf("%s: %zu letters\n", qPrintable(screen->name), letras.size());
        for (const QKeyCombination alt : letras) {
            ASSERT_TRUE(janela.isVisible()) << "the screen went before " << QKeySequence(alt).toString().toStdString();
            pressionaEConfere(janela, alt);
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
