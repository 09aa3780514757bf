// The criteria filter of the load assembly's upper list.
#include "frame/Globals.h"
#include "manifests/MontagemCargaCriterios.h"
#include "manifests/MontagemCargaSql.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QColor kCampoAtivo(238, 243, 253);
const QColor kCampoInativo(216, 216, 216);

// The list under one criterion's condition, as a view that the next criterion filters again.
QString comCriterio(const QString& sql, const QString& condicao)
{
    // The condition starts with AND, so the text passed in must end inside a WHERE clause and know
    // its rows as V. The result keeps both properties through its own V and "Where 1 = 1", which
    // lets a second criterion or the date condition follow. An empty condition only adds a level
    // and filters nothing.
    return QStringLiteral("SELECT /*PRG #4712*/ * FROM (") + sql + condicao + QStringLiteral(") V Where 1 = 1");
}

// Orders without a preference date count as due, so each row falls under exactly one of the two
// date conditions.
const char* const kPreferenciaVencida =
    "\n   AND (PREFERENCIA_FATURAMENTO <= :DATA_PREFERENCIA OR PREFERENCIA_FATURAMENTO IS NULL)";
const char* const kPreferenciaAVencer = "\n   AND PREFERENCIA_FATURAMENTO > :DATA_PREFERENCIA";

// Base is the background of entry fields and Button that of buttons; both are set, so the colour
// does not depend on which of them the widget is drawn with.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, cor);
    pal.setColor(QPalette::Button, cor);
    w->setPalette(pal);
}

} // namespace

QStringList TF_Romaneio_Detalhe_Pedido_Romaneio::criterios() const
{
    return manifests::montagem::textosCriterios(filtroDigitacao);
}

// With nine fixed texts this gives 9, and 10 when "Setor de Venda" is offered too.
int TF_Romaneio_Detalhe_Pedido_Romaneio::posicaoNenhum() const { return int(criterios().size()) - 1; }

// Both switching on and switching off start from no criteria: conditions, keys and value lists are
// dropped. Switching on only enables the fields and leaves the order list as it is until
// b_executaClick; switching off reloads it at once from the unfiltered text.
void TF_Romaneio_Detalhe_Pedido_Romaneio::CheckBox1Click()
{
    filtro1.clear();
    filtro2.clear();
    chaveFiltro1.clear();
    chaveFiltro2.clear();
    Criterio1->setCurrentIndex(posicaoNenhum());
    Criterio2->setCurrentIndex(posicaoNenhum());
    Q_Valor1->close();
    Q_Valor2->close();
    LookupValor1->clear();
    LookupValor2->clear();
    const bool ligado = CheckBox1->isChecked();
    CheckBox2->setEnabled(ligado);
    for (QWidget* w : std::initializer_list<QWidget*>{Criterio1, Criterio2, b_executa, LookupValor1, LookupValor2})
        w->setEnabled(ligado);
    for (QWidget* w : {Criterio1, Criterio2, LookupValor1, LookupValor2})
        pinta(w, ligado ? kCampoAtivo : kCampoInativo);
    if (!ligado) {
        Q_Pedido_Disponivel->close();
        Q_Pedido_Disponivel->setSqlText(sql_pedido_disponivel);
        Q_Pedido_Disponivel->paramByName(QStringLiteral("data_saida")).setValue(dataSaida());
        Q_Pedido_Disponivel->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
        // Looked up with findParam and tested, because the list's text may come without this
        // parameter. The two bound above are expected in it.
        if (auto* p = Q_Pedido_Disponivel->params().findParam(QStringLiteral("SEQUENCIAL_ROMANEIO")))
            p->setValue(romaneioCarga());
        Q_Pedido_Disponivel->open();
    }
}

// Loads the values of the newly chosen criterion. The old condition is cleared first and stays
// empty until valorCloseUp builds a new one, so choosing a criterion without closing its value
// list does not filter. "< Nenhum >" gives no statement and leaves the value field disabled.
void TF_Romaneio_Detalhe_Pedido_Romaneio::criterioClick(QComboBox* criterio, QComboBox* valor,
                                                        platform::data::Query* lista, QString& filtro)
{
    filtro.clear();
    lista->close();
    valor->clear();
    valor->setEnabled(true);
    pinta(valor, kCampoAtivo);
    const QString sql = manifests::montagem::sqlValorCriterio(criterio->currentIndex(), filtroDigitacao);
    if (sql.isEmpty()) {
        valor->setEnabled(false);
        pinta(valor, kCampoInativo);
        return;
    }
    lista->setSqlText(sql);
    lista->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    lista->open();
    const platform::data::Field* descricao = lista->fieldByName(QStringLiteral("DESCRICAO"));
    const platform::data::Field* chave = lista->fieldByName(QStringLiteral("CHAVE"));
    // The key travels as the item's data beside the text shown; valorCloseUp reads it back from
    // there.
    for (lista->first(); !lista->eof(); lista->next())
        valor->addItem(descricao->asString(), chave->value());
    // A combo box selects the first item added to it by itself; -1 takes that back, so that no
    // value looks chosen by the user.
    valor->setCurrentIndex(-1);
    lista->first();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Criterio1Click()
{
    criterioClick(Criterio1, LookupValor1, Q_Valor1, filtro1);
}
void TF_Romaneio_Detalhe_Pedido_Romaneio::Criterio2Click()
{
    criterioClick(Criterio2, LookupValor2, Q_Valor2, filtro2);
}

// Builds the condition and picks its key, which b_executaClick later joins. The number gives each
// criterion its own parameter, FILTRO1 or FILTRO2, so both may be of the same kind with different
// keys; the names must match those bound there.
void TF_Romaneio_Detalhe_Pedido_Romaneio::valorCloseUp(int numero, QComboBox* criterio, QComboBox* valor,
                                                       platform::data::Query* lista, QString& filtro, QVariant& chave)
{
    const QString parametro = QStringLiteral("FILTRO%1").arg(numero);
    filtro = manifests::montagem::condicaoCriterio(criterio->currentIndex(), filtroDigitacao, parametro);
    // Without a choice the list's first value counts; an empty list gives a null key (no rows).
    if (valor->currentIndex() >= 0)
        chave = valor->currentData();
    else if (lista->isActive() && !lista->isEmpty()) {
        lista->first();
        chave = lista->fieldByName(QStringLiteral("CHAVE"))->value();
    } else
        chave = QVariant();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::LookupValor1CloseUp()
{
    valorCloseUp(1, Criterio1, LookupValor1, Q_Valor1, filtro1, chaveFiltro1);
}
void TF_Romaneio_Detalhe_Pedido_Romaneio::LookupValor2CloseUp()
{
    valorCloseUp(2, Criterio2, LookupValor2, Q_Valor2, filtro2, chaveFiltro2);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::b_executaClick()
{
    // The redelivery list has its own query and takes no criteria: it is only read again.
    if (PageControl2->currentWidget() == TabReentregas) {
        View_Reentregas->setFocus();
        Q_Reentregas->close();
        Q_Reentregas->open();
        return;
    }
    const bool montados = PageControl2->currentWidget() == TabMontados;
    (montados ? View_PedidosMontados : View_Disponiveis)->setFocus();
    // The text grows in a fixed order: base list, first criterion, second criterion around it,
    // date condition, sorting. A row must therefore meet both criteria, and the sorting has to
    // come last because conditions cannot follow an ORDER BY.
    QString sql = sql_pedido_disponivel;
    // 9 and 10 are the positions of "< Nenhum >" under 'E' and 'R', as textosCriterios lays them
    // out; a change in the number of criteria has to be made here too.
    const auto aplica = [&](const QComboBox* criterio) {
        const int pos = criterio->currentIndex();
        if (filtroDigitacao == QLatin1String("E"))
            return pos != 9;
        if (filtroDigitacao == QLatin1String("R"))
            return pos != 10;
        return false;
    };
    const bool aplica1 = aplica(Criterio1), aplica2 = aplica(Criterio2);
    if (aplica1)
        sql = comCriterio(sql, filtro1);
    if (aplica2)
        sql = comCriterio(sql, filtro2);
    // Kept before the date condition and the sorting are added, so Q_SQL holds the base list with
    // the criteria alone.
    Q_SQL = sql;
    Q_Pedido_Disponivel->close();
    if (CheckBox2->isChecked())
        sql += QString::fromUtf8(RadioButton1->isChecked() ? kPreferenciaVencida : kPreferenciaAVencer);
    sql += montados ? ordemMontados() : QString::fromUtf8(manifests::montagem::kOrdemDisponivel);
    Q_Pedido_Disponivel->setSqlText(sql);
    // The parameters are bound after the new text is set, as they belong to it. This one occurs in
    // it only when the date condition was added; the day compared is the manifest's own date.
    if (CheckBox2->isChecked())
        Q_Pedido_Disponivel->paramByName(QStringLiteral("DATA_PREFERENCIA"))
            .setValue(Registro.Q_Romaneio->fieldByName(QStringLiteral("DATA"))->value());
    if (auto* p = Q_Pedido_Disponivel->params().findParam(QStringLiteral("SEQUENCIAL_ROMANEIO")))
        p->setValue(romaneioCarga());
    // A criterion chosen without a value has an empty condition, so its parameter is not in the
    // text and must not be bound.
    if (aplica1 && !filtro1.isEmpty())
        Q_Pedido_Disponivel->paramByName(QStringLiteral("FILTRO1")).setValue(chaveFiltro1);
    if (aplica2 && !filtro2.isEmpty())
        Q_Pedido_Disponivel->paramByName(QStringLiteral("FILTRO2")).setValue(chaveFiltro2);
    Q_Pedido_Disponivel->paramByName(QStringLiteral("data_saida")).setValue(dataSaida());
    Q_Pedido_Disponivel->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    Q_Pedido_Disponivel->open();
}

// Ticking preselects the due orders; unticking clears both options, so none looks active while the
// date condition is off.
void TF_Romaneio_Detalhe_Pedido_Romaneio::CheckBox2Click()
{
    const bool marcado = CheckBox2->isChecked();
    RadioButton1->setEnabled(marcado);
    RadioButton2->setEnabled(marcado);
    RadioButton1->setChecked(marcado);
    RadioButton2->setChecked(false);
}

// The two options are kept opposite by hand: after a click on either, exactly one is checked.
void TF_Romaneio_Detalhe_Pedido_Romaneio::RadioButton1Click() { RadioButton2->setChecked(!RadioButton1->isChecked()); }
void TF_Romaneio_Detalhe_Pedido_Romaneio::RadioButton2Click() { RadioButton1->setChecked(!RadioButton2->isChecked()); }

platform::data::StatementList manifests::catalogue::MontagemCargaFiltro()
{
    using platform::data::Runs;
    using Form = ::TF_Romaneio_Detalhe_Pedido_Romaneio;
    namespace sql = manifests::montagem;
    const QString ordem = QString::fromUtf8(sql::kOrdemDisponivel);
    // Nests two criteria with the same functions as the button does: the sales region (position 0)
    // under FILTRO1 and the city (position 5) under FILTRO2, which the city condition uses twice.
    const QString filtrada =
        comCriterio(comCriterio(Form::sqlDisponivelPagina(),
                                sql::condicaoCriterio(0, QStringLiteral("E"), QStringLiteral("FILTRO1"))),
                    sql::condicaoCriterio(5, QStringLiteral("E"), QStringLiteral("FILTRO2")));
    return {
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.b_executaClick (billing preference due)",
         Form::sqlDisponivelAbertura() + QString::fromUtf8(kPreferenciaVencida) + ordem, Runs::EveryOpening},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio.b_executaClick (two criteria, billing preference to come)",
         filtrada + QString::fromUtf8(kPreferenciaAVencer) + ordem},
    };
}
