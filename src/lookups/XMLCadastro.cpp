/*
 * Reads registry answers as plain text, without an XML parser, and fills a TXMLCadastro from them.
 * infCadBlocks cuts the answer into registrations, and readInfCad takes one block apart with
 * GetValueTag, decoding entities in the free-text fields. The database is used for one thing, the
 * city name when the block has no usable one.
 */
#include "lookups/XMLCadastro.h"

#include "frame/Globals.h"
#include "lookups/Statements.h"
#include "platform/data/Session.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QString kCidadeIbge = QStringLiteral(R"(select descricao from torva_fin.cidade
where codigo_municipio_ibge = :codigo
  and uf = :uf)");

} // namespace

// Uses the first opening and the first closing tag in the text, so pass a single block when a tag
// can repeat. In "<UF>SP</UF>" the value starts at 4 and the closing tag at 6, which gives "SP". A
// missing tag, an empty element or an opening tag with attributes gives an empty string.
QString GetValueTag(const QString& sTag, const QString& sXML)
{
    const QString open = u'<' + sTag + u'>';
    const QString close = QStringLiteral("</") + sTag + u'>';
    const qsizetype start = sXML.indexOf(open);
    const qsizetype end = sXML.indexOf(close);
    if (start < 0 || end < 0)
        return {};
    const qsizetype from = start + open.size();
    return end > from ? sXML.mid(from, end - from) : QString();
}

// The search is case-sensitive.
bool FindString(const QString& sSubString, const QString& sString) { return sString.contains(sSubString); }

namespace lookups {

// Decodes in one pass and does not look at its own output again: "&amp;lt;" becomes "&lt;", not
// "<". Entities it does not know stay as written.
QString decodeHtmlEntities(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},   {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QString(QChar(0xA0))}};
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z]+);"));
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QString replacement = m.captured(0);
        if (name.startsWith(u'#')) {
            bool ok = false;
            // "&#x41;" and "&#65;" both give code 65, the letter A.
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                        : name.mid(1).toUInt(&ok, 10);
            // Zero, values above the Unicode range and numbers too large for toUInt keep their
            // original text.
            if (ok && code > 0 && code <= 0x10FFFF)
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else if (const auto found = named.constFind(name); found != named.constEnd()) {
            replacement = *found;
        }
        out += replacement;
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

// Returns the blocks in order, tags included. Each search resumes after the last closing tag, and
// a final block that is never closed is left out.
QStringList infCadBlocks(const QString& xml)
{
    QStringList blocks;
    const QString open = QStringLiteral("<infCad>");
    const QString close = QStringLiteral("</infCad>");
    qsizetype pos = 0;
    while (true) {
        const qsizetype start = xml.indexOf(open, pos);
        if (start < 0)
            break;
        const qsizetype end = xml.indexOf(close, start);
        if (end < 0)
            break;
        blocks << xml.mid(start, end + close.size() - start);
        pos = end + close.size();
    }
    return blocks;
}

bool isManagerException(const QString& xml)
{
    return FindString(QStringLiteral("EXCEPTION"), xml) || FindString(QStringLiteral("EspdManNFeException"), xml);
}

// Removes the markers and separators wherever they occur, including inside the message:
// "EspdManNFeException|Erro;" becomes "Erro".
QString exceptionReason(const QString& xml)
{
    QString text = xml;
    text.remove(QStringLiteral("EspdManNFeException"));
    text.remove(QStringLiteral("EXCEPTION"));
    text.remove(u'|');
    text.remove(u';');
    return text;
}

// Overwrites the registration fields, so an empty block clears them. Without withAddress the
// address, city and CEP keep their earlier values.
void readInfCad(const QString& block, TXMLCadastro& into, bool withAddress)
{
    into.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), block);
    into.Nome = decodeHtmlEntities(GetValueTag(QStringLiteral("xNome"), block));
    into.Fantasia = decodeHtmlEntities(GetValueTag(QStringLiteral("xFant"), block));
    into.CNPJ = GetValueTag(QStringLiteral("CNPJ"), block);
    into.IE = GetValueTag(QStringLiteral("IE"), block);
    into.UF = GetValueTag(QStringLiteral("UF"), block);
    into.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), block);
    into.CNAE = GetValueTag(QStringLiteral("CNAE"), block);
    if (!withAddress)
        return;
    into.Endereco = decodeHtmlEntities(GetValueTag(QStringLiteral("xLgr"), block));
    const QString complemento = decodeHtmlEntities(GetValueTag(QStringLiteral("xCpl"), block));
    // "Rua A" with complement "Sala 2" becomes "Rua A, Sala 2".
    if (!complemento.isEmpty())
        into.Endereco += QStringLiteral(", ") + complemento;
    into.Numero = GetValueTag(QStringLiteral("nro"), block);
    into.Bairro = decodeHtmlEntities(GetValueTag(QStringLiteral("xBairro"), block));
    into.Cidade.clear();
    if (FindString(QStringLiteral("<xMun>"), block))
        into.Cidade = decodeHtmlEntities(GetValueTag(QStringLiteral("xMun"), block));
    // A blank city or a lone "-" is replaced by the name found for the municipality code. The
    // lookup also binds into.UF, which therefore has to be read before this point. If no row is
    // found, the city is left empty.
    if ((into.Cidade.trimmed().isEmpty() || into.Cidade.trimmed() == QLatin1String("-"))
        && FindString(QStringLiteral("<cMun>"), block)) {
        platform::data::Params p;
        p.add(QStringLiteral("codigo")).setValue(GetValueTag(QStringLiteral("cMun"), block).trimmed());
        p.add(QStringLiteral("uf")).setValue(into.UF);
        const QVariant nome = Data_Base().selectValue(kCidadeIbge, p);
        into.Cidade = nome.isValid() && !nome.isNull() ? decodeHtmlEntities(nome.toString()) : QString();
    }
    into.CEP = GetValueTag(QStringLiteral("CEP"), block);
}

} // namespace lookups

platform::data::StatementList lookups::catalogue::XMLCadastro() { return {{"XMLCadastro.CidadeIbge", kCidadeIbge}}; }
