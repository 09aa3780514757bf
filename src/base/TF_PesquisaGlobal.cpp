/*
 * Runs a modal search over the statement the caller has already put into Query. Open shows the
 * dialog, onShow runs the statement for the first time, B_PesquisaClick runs it again with the
 * typed pattern, and a click on a grid title rewrites its order. Query, its text and its parameter
 * values are the state these steps share, so the caller must fill Query, ResultField and
 * WordSearch before calling Open. On Ok the current row is copied into Results, which stays
 * readable after the query is closed.
 */
#include "base/TF_PesquisaGlobal.h"
#include "base/ReabreLista.h"

#include "base/PesquisaSql.h"
#include "frame/Globals.h"
#include "platform/Abort.h"
#include "platform/data/Params.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::ui::Answer;
using platform::ui::connectGuarded;

namespace {
// With WordSearch on, the caller's statement must contain this parameter; with it off, onShow does
// not touch it.
const QString kParametro = QStringLiteral("WordSearch");
// The SQL comments in both tails are markers: DBGrid1TitleClick searches the statement for the
// exact ascending tail to learn how the last click sorted it.
const QString kAsc = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDesc = QStringLiteral(" DESC /* ORDER DESC */");
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : PesquisaDialogo(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                      QStringLiteral("Pesquisar1"), owner)
{
    createComponents();
    createLayout();
}

void TF_PesquisaGlobal::createComponents()
{
    B_Pesquisa = botaoBusca_;
    Pesquisar1 = Localizar1;
    botaoSegueValor_ = false;
    Word_Search->setText(QStringLiteral("%"));
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    // The three buttons share Panel1 as parent, so Qt keeps exactly one checked, and
    // padraoDigitado can treat the first as the remaining case.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));

    connectGuarded(DBGrid1, &platform::ui::DataGrid::titleClicked, this,
                   [this](int, const QString& field) { DBGrid1TitleClick(field); });
}

void TF_PesquisaGlobal::createLayout()
{
    auto* panel = new QHBoxLayout(Panel1);
    panel->addWidget(Word_Search, 1);
    panel->addWidget(Label1);
    panel->addWidget(RadioButton1);
    panel->addWidget(RadioButton2);
    panel->addWidget(RadioButton3);
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes the query on each way out of Open, after the return value has been built. The catch
    // is needed because an exception leaving a destructor would end the program.
    struct Fecha {
        TF_PesquisaGlobal* form;
        ~Fecha()
        {
            try {
                form->Query->close();
            } catch (const std::exception& e) {
                platform::ui::reportError(e, form);
            }
        }
    } fecha{this};
    Query->setSession(&Data_Base());
    // A cancel or an empty result returns a null variant and leaves Results with the row chosen
    // before.
    if (showModal() != int(Answer::Ok) || !Query->isActive() || Query->isEmpty())
        return {};
    Results.clear();
    for (const platform::data::Field* f : Query->fields())
        Results << f->value();
    // ResultField counts from 1: 2 reads Results[1], while 0 or a number beyond the last column
    // gives a null variant.
    return ResultField >= 1 && ResultField <= Results.size() ? Results[ResultField - 1] : QVariant();
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}

void TF_PesquisaGlobal::onShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        platform::ui::setFocusIfCan(Word_Search);
        // Bound before the open below, because the statement refers to the parameter.
        Query->paramByName(kParametro).setAsString(Word_Search->text());
    } else {
        platform::ui::setFocusIfCan(DBGrid1);
    }
    Query->close();
    Query->open();
}

QString TF_PesquisaGlobal::padraoDigitado() const
{
    // The text is upper-cased, so the statement has to compare against upper-case data. Typing "
    // abc " gives %ABC% for content, ABC% for a beginning and %ABC for an ending.
    const QString valor = Word_Search->text().trimmed().toUpper();
    if (RadioButton2->isChecked())
        return valor + u'%';
    if (RadioButton3->isChecked())
        return u'%' + valor;
    return u'%' + valor + u'%';
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    Query->paramByName(kParametro).setAsString(padraoDigitado());
    // Closing first makes open() run the statement again with the value just bound.
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const QString& fieldName)
{
    platform::ui::HourglassCursor hourglass;
    const QString texto = Query->sqlText();
    // The values are taken before the text changes and assigned again after it, so a sorted list
    // keeps the search that was typed.
    platform::data::Params salvos;
    if (Query->paramCount() > 0)
        salvos = Query->params();

    // Head, condition and order parts, split at the first "where" and the first "order by".
    const int where = texto.indexOf(QLatin1String("where"), 0, Qt::CaseInsensitive);
    const int orderBy = texto.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    // For "select A from T where A > 1 order by B" the head ends before "where", the condition is
    // "A > 1", and the old order is dropped. Without a condition the head ends at "order by", or
    // at the end of the text.
    const int fimCabeca = where >= 0 ? where : (orderBy >= 0 ? orderBy : int(texto.size()));
    const QString cabeca = texto.left(fimCabeca);
    QString condicao;
    if (where >= 0) {
        const int inicio = where + 5;
        condicao = orderBy > where ? texto.mid(inicio, orderBy - inicio) : texto.mid(inicio);
    }
    const QString campo = pesquisa::quoted(fieldName);
    QString novo = cabeca;
    if (where >= 0)
        novo += QStringLiteral(" where ") + condicao.trimmed();
    // Checks the old text, so the first click on a column sorts ascending, the second descending
    // and the third ascending again. An order the caller wrote without the marker counts as not
    // sorted yet.
    const bool decrescente = texto.contains(QStringLiteral(" order by ") + campo + kAsc);
    novo += QStringLiteral(" order by ") + campo + (decrescente ? kDesc : kAsc);

    try {
        base::reabreLista(*Query, [&] {
            Query->setSqlText(novo);
            Query->params().assignValues(salvos);
        });
    } catch (const platform::Abort&) {
        // An Abort passes on without a message. Another standard exception shows one box and then
        // leaves as an Abort.
        throw;
    } catch (const std::exception&) {
        platform::ui::messageBox(QStringLiteral("Erro no filtro!"), platform::ui::MsgKind::Error,
                                 platform::ui::MsgButtons::Ok, std::nullopt, this);
        throw platform::Abort();
    }
}
