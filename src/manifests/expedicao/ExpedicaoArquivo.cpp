/*
 * Writes the data of one order to a file in one of six kinds, chosen by a one-letter format.
 * lerDadosExpedicao reads the order's rows, cut down to the layout's columns in layout order, and
 * gravarArquivoExpedicao has them turned into separated or fixed-width text, CSV or JSON. The
 * three builders move one shared Regras object from field to field: campo must come first, since
 * the other rules work on the value, mask and name it sets. It also updates the caller's
 * campoAtual, which names the field in hand when a conversion raises.
 */
#include "manifests/expedicao/ExpedicaoArquivo.h"

#include "frame/TempQuery.h"
#include "manifests/Statements.h"
#include "platform/data/EditMask.h"
#include "platform/data/Field.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/net/CodePage.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>

namespace manifests::expedicao {

namespace {

const char* const kDados = R"(SELECT TMP.*
  FROM TORVA_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_ROM TMP
 WHERE TMP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// The database formats masked values, so that files come out as the suite's other programs write them.
const char* const kFormataNumero =
    R"(SELECT TRIM(LPAD(TO_CHAR(:VALOR, 'FM' || :MASCARA), LENGTH(:MASCARA))) TEXTO FROM DUAL)";
const char* const kFormataDataHora =
    R"(SELECT TO_CHAR(TO_DATE(:TEXTO, 'DD/MM/YYYY HH24:MI:SS'), :MASCARA) TEXTO FROM DUAL)";
// Only the length of the mask counts: under XXXXX, AB is filled up with three blanks and ABCDEFG
// is cut to ABCDE.
const char* const kCompletaTexto = R"(SELECT RPAD(:TEXTO, LENGTH(:MASCARA)) TEXTO FROM DUAL)";

// Runs a query for each call, so every value formatted this way costs a trip to the database. The
// parameter names must match those in the statement.
QString umValor(platform::data::Session& session, const char* sql,
                std::initializer_list<std::pair<const char*, QVariant>> params)
{
    platform::data::Query q(&session);
    q.setSqlText(QString::fromUtf8(sql));
    for (const auto& [name, value] : params)
        q.paramByName(QString::fromUtf8(name)).setValue(value);
    q.open();
    return q.field(0)->asString();
}

// The rules that turn one data value into the text a file kind writes.
class Regras {
public:
    // Keeps references only, so session, dados and campoAtual must outlive the object.
    Regras(platform::data::Session& session, const DadosExpedicao& dados, QString& campoAtual)
        : session_(session), dados_(dados), campoAtual_(campoAtual)
    {}

    // Moves to field p (0-based) of a row; names it for the error message.
    void campo(const std::vector<QVariant>& linha, size_t p, const QString& formatoVazioP = {})
    {
        const CampoLayout& c = dados_.campos.at(p);
        nome_ = c.descricao;
        // The caller's mask steps in only where the layout has none. The default argument is a
        // null string, which means no substitute.
        fmt_ = c.formato.isEmpty() && !formatoVazioP.isNull() ? formatoVazioP : c.formato;
        valor_ = linha.at(p);
        numerica_ = dados_.numericas.at(p);
        // The name counts from 1: field 0 described as Peso reads "1 - Peso".
        campoAtual_ = QString::number(p + 1) + QStringLiteral(" - ") + nome_;
    }

    bool numerica() const { return numerica_; }
    QVariant valor() const { return valor_; }
    bool textoFixo() const { return nome_.startsWith(QStringLiteral("Texto Fixo")); }
    const QString& fmt() const { return fmt_; }

    QString num(const QVariant& v) const
    {
        // The database gets a mask with a point and without FM, which the statement adds itself; a
        // comma in the layout's mask is put back afterwards. 12.5 under 0000,00 is formatted as
        // 0012.50 and returned as 0012,50.
        QString m = fmt_;
        m.replace(u',', u'.');
        m.remove(QStringLiteral("FM"));
        QString out = umValor(session_, kFormataNumero, {{"VALOR", v}, {"MASCARA", m}});
        if (fmt_.contains(u','))
            out.replace(u'.', u',');
        return out;
    }
    QString num0() const { return num(valor_.isNull() ? QVariant(0) : valor_); }
    QString numb() const
    {
        // Null under a mask that starts with 9 is one blank; under other masks it counts as zero,
        // so 000 gives 000.
        if (valor_.isNull() && fmt_.startsWith(u'9'))
            return QStringLiteral(" ");
        return num0();
    }
    QString hora() const
    {
        QString m = fmt_;
        m.replace(u',', u'.');
        return umValor(session_, kFormataDataHora, {{"TEXTO", texto()}, {"MASCARA", m}});
    }
    QString txt() const
    {
        const QString v = texto();
        // Oracle treats an empty string as null, and RPAD of null is null; the single blank makes
        // an empty value fill its whole width.
        return umValor(session_, kCompletaTexto, {{"TEXTO", v.isEmpty() ? QStringLiteral(" ") : v}, {"MASCARA", fmt_}});
    }
    QString texto() const { return frame::valueText(valor_); }

    QString primeiraParte() const
    {
        // The order of the tests decides. Fixed text is its own mask, and a name starting with
        // Data is taken before the time test, so "Data e Hora" keeps its plain text. A mask
        // starting with 0 or 9 sends even a text column through the number format.
        if (textoFixo())
            return fmt_;
        if (nome_.startsWith(QStringLiteral("Data")))
            return texto();
        if (temHora())
            return hora();
        if (fmt_.startsWith(u'0') || fmt_.startsWith(u'9'))
            return num0();
        return txt();
    }
    // sep: the kind's separator, blanked inside fixed text (none: fixed text unchanged).
    QString partePosterior(QChar sep, bool zerosAntesDeHora) const
    {
        // Blanking the separator keeps fixed text from opening an extra column: with a semicolon,
        // a;b becomes a b.
        if (textoFixo()) {
            QString f = fmt_;
            return sep.isNull() ? f : f.replace(sep, u' ');
        }
        const bool zeros = nome_.startsWith(QStringLiteral("Zeros"));
        // The flag matters only for a name that starts with Zeros and also contains hora: true
        // gives the mask, false the time.
        if (zerosAntesDeHora && zeros)
            return fmt_;
        if (temHora())
            return hora();
        if (zeros)
            return fmt_;
        return texto().replace(u',', u'.');
    }
    std::optional<QString> data(const QString& v) const
    {
        // Accepts a day, month and four-digit year with nothing after them. 5/3/2024 is put into
        // the mask, while 31/02/2024 or a text with a time gives nullopt, and the callers fall
        // back to the text.
        static const QRegularExpression curta(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
        const auto m = curta.match(v);
        if (!m.hasMatch())
            return std::nullopt;
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (!d.isValid())
            return std::nullopt;
        return platform::data::formatDateTime(fmt_, d.startOfDay());
    }
    QString mascara(const QString& v) const
    {
        // Fixed text and masks without a 9 leave the value as it is.
        return fmt_.contains(u'9') && !textoFixo() ? platform::data::formatMaskText(fmt_, v, u' ') : v;
    }
    QString completa(const QString& v) const
    {
        // Fills up on the left to the mask's length, so 12 under 99999 gets three blanks in front;
        // a longer value is not cut.
        if (!fmt_.contains(u'9') || textoFixo() || v.size() >= fmt_.size())
            return v;
        return QString(fmt_.size() - v.size(), u' ') + v;
    }

private:
    bool temHora() const { return nome_.toUpper().contains(QStringLiteral("HORA")); }

    platform::data::Session& session_;
    const DadosExpedicao& dados_;
    QString& campoAtual_;
    QString nome_, fmt_;
    QVariant valor_;
    bool numerica_ = false;
};

QString separadorDe(const QString& formato)
{
    if (formato == u"T")
        return QStringLiteral(",");
    if (formato == u"P")
        return QStringLiteral(";");
    if (formato == u"I")
        return QStringLiteral("|");
    // Kind F also ends here, having no separator, which is why gravarArquivoExpedicao tests for it
    // by name.
    return {};
}

QStringList linhasTexto(Regras& r, const QString& formato, const DadosExpedicao& dados)
{
    const QString sep = separadorDe(formato);
    QStringList linhas;
    for (const auto& linha : dados.linhas) {
        QString out;
        for (size_t p = 0; p < dados.campos.size(); ++p) {
            QString formatoP;
            // In this kind two fields have a substitute mask; campo uses it only if the layout's
            // own is empty.
            if (formato == u"P") {
                if (dados.campos[p].campo == u"NUMERO_CAIXA")
                    formatoP = QStringLiteral("999999999999");
                else if (dados.campos[p].campo == u"CODIGO_RASTREABILIDADE")
                    formatoP = QString(29, u'X');
            }
            r.campo(linha, p, formatoP);
            const bool primeiro = p == 0;
            QString v;
            // Fixed-width output is joined without separator or trimming, since the blanks are
            // what keeps the columns in place.
            if (formato == u"F") {
                if (r.numerica()) {
                    v = r.numb();
                } else {
                    const QString t = r.primeiraParte();
                    v = r.data(t).value_or(r.completa(t));
                }
                out += v;
                continue;
            }
            if (formato == u"T") {
                // A null becomes zero or a blank only in the first field; later ones pass the raw
                // value on. The first text field also skips the date mask.
                if (r.numerica())
                    v = primeiro ? r.numb() : r.num(r.valor());
                else if (primeiro)
                    v = r.partePosterior(QChar(), true);
                else {
                    const QString t = r.partePosterior(QChar(), true);
                    v = r.data(t).value_or(t);
                }
                // The comma separates the columns of this kind, so a later 12,50 is written as
                // 12.50.
                if (!primeiro)
                    v.replace(u',', u'.');
            } else if (r.numerica()) {
                v = r.numb();
            } else {
                const QString t = primeiro ? r.primeiraParte() : r.partePosterior(sep.at(0), false);
                v = r.data(t).value_or(r.mascara(t));
            }
            // An empty value still adds its separator, so each row keeps the same number of
            // columns.
            out += (primeiro ? QString() : sep) + v.trimmed();
        }
        linhas << out;
    }
    return linhas;
}

QStringList linhasCsv(Regras& r, const DadosExpedicao& dados)
{
    QStringList nomes;
    for (const CampoLayout& c : dados.campos)
        nomes << c.descricao;
    // The descriptions form the heading, which is written even when the order has no rows. Unlike
    // the separated text kinds, every column here follows the first-field rules.
    QStringList linhas{nomes.join(u';')};
    for (const auto& linha : dados.linhas) {
        QStringList campos;
        for (size_t p = 0; p < dados.campos.size(); ++p) {
            r.campo(linha, p);
            if (r.numerica()) {
                campos << r.numb();
            } else {
                const QString t = r.primeiraParte();
                campos << r.data(t).value_or(r.mascara(t)).trimmed();
            }
        }
        linhas << campos.join(u';');
    }
    return linhas;
}

QString textoJson(Regras& r, const DadosExpedicao& dados)
{
    // ordered_json keeps the keys in layout order, where the plain json type would sort them. An
    // order without rows gives an empty array.
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (const auto& linha : dados.linhas) {
        nlohmann::ordered_json objeto = nlohmann::ordered_json::object();
        for (size_t p = 0; p < dados.campos.size(); ++p) {
            r.campo(linha, p);
            const std::string chave = dados.campos[p].descricao.toStdString();
            if (r.numerica()) {
                const double n = r.valor().isNull() ? 0.0 : r.valor().toDouble();
                // A whole number is stored as an integer so that 5 is written as 5 and not 5.0;
                // the bound keeps the cast within qint64. Masks are not applied to numbers in this
                // kind.
                if (std::trunc(n) == n && std::fabs(n) < 9e15)
                    objeto[chave] = static_cast<qint64>(n);
                else
                    objeto[chave] = n;
            } else {
                const QString t = r.textoFixo() ? r.fmt() : r.texto();
                objeto[chave] = r.data(t).value_or(t).toStdString();
            }
        }
        lista.push_back(std::move(objeto));
    }
    return QString::fromStdString(lista.dump());
}

} // namespace

DadosExpedicao lerDadosExpedicao(platform::data::Session& session, const std::vector<CampoLayout>& campos,
                                 double sequencialPedido)
{
    platform::data::Query q(&session);
    q.setSqlText(QString::fromUtf8(kDados));
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido);
    q.open();
    DadosExpedicao dados;
    dados.campos = campos;
    std::vector<platform::data::Field*> colunas;
    for (const CampoLayout& c : campos) {
        platform::data::Field* f = q.findField(c.campo.trimmed());
        // The search key is refused as a layout field although the query filters on it. Either
        // case raises before a row is read.
        if (!f || c.campo.trimmed().compare(QStringLiteral("SEQUENCIAL_PEDIDO"), Qt::CaseInsensitive) == 0)
            throw std::runtime_error(
                QStringLiteral("O campo %1 - %2 do Layout não existe nos dados de Expedição por Leitora.")
                    .arg(c.campo, c.descricao)
                    .toStdString());
        colunas.push_back(f);
        // Taken from the column's type and not from its values, so a null in a numeric column
        // still follows the number rules.
        dados.numericas.push_back(platform::data::isNumericType(f->dataType()));
    }
    for (q.first(); !q.eof(); q.next()) {
        std::vector<QVariant> linha;
        linha.reserve(colunas.size());
        for (platform::data::Field* f : colunas)
            linha.push_back(f->value());
        dados.linhas.push_back(std::move(linha));
    }
    return dados;
}

// Has to accept the same letters as gravarArquivoExpedicao; an unknown one gives an empty string.
QString extensaoArquivo(const QString& formato)
{
    if (formato == u"T" || formato == u"P" || formato == u"F" || formato == u"I")
        return QStringLiteral(".txt");
    if (formato == u"E")
        return QStringLiteral(".csv");
    if (formato == u"J")
        return QStringLiteral(".json");
    return {};
}

bool gravarArquivoExpedicao(platform::data::Session& session, const QString& formato, const DadosExpedicao& dados,
                            const QString& caminho, QString& campoAtual)
{
    Regras regras(session, dados, campoAtual);
    if (formato == u"J") {
        platform::net::writeAnsiLines(caminho, {textoJson(regras, dados)});
        return true;
    }
    if (formato == u"E") {
        platform::net::writeAnsiLines(caminho, linhasCsv(regras, dados));
        return true;
    }
    // An unknown format returns false before anything is written.
    if (separadorDe(formato).isEmpty() && formato != u"F")
        return false;
    // The lines are complete before writeAnsiLines is called, so a field that fails to convert
    // raises without the file being started.
    platform::net::writeAnsiLines(caminho, linhasTexto(regras, formato, dados));
    return true;
}

} // namespace manifests::expedicao

// Lists this file's statements by name; one added above must be entered here too.
platform::data::StatementList manifests::catalogue::ExpedicaoArquivo()
{
    return {
        {"ExpedicaoArquivo.kDados", manifests::expedicao::kDados},
        {"ExpedicaoArquivo.kFormataNumero", manifests::expedicao::kFormataNumero},
        {"ExpedicaoArquivo.kFormataDataHora", manifests::expedicao::kFormataDataHora},
        {"ExpedicaoArquivo.kCompletaTexto", manifests::expedicao::kCompletaTexto},
    };
}
