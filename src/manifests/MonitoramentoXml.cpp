/*
 * Turns a contract object into indented XML text by walking its record description, and can write
 * that text to disk. gerarXMLEnvelopeMonitoramento opens the envelope, body and operation elements
 * and hands the object to gerarNosXMLObjeto, which picks the element name and calls escreverObjeto
 * for the members. Array members go back through gerarNosXMLObjeto item by item, so the nesting
 * follows the object tree. One stream writer is shared by all of them, so each function must close
 * exactly the elements it opened.
 */
#include "manifests/MonitoramentoXml.h"

#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace manifests {

namespace {

using platform::soap::Kind;
using platform::soap::MemberInfo;
using platform::soap::RecordArrayBase;
using platform::soap::RecordInfo;
using platform::soap::TRemotable;
using platform::soap::TXSDateTime;
using platform::soap::TXSDecimal;

// The copy's own spelling of a member's value; false when the member holds nothing.
bool textoMembro(const MemberInfo& m, const TRemotable& r, QString& out)
{
    // The pointer is untyped: each case below must cast to the exact type that stores that kind,
    // or it would read the wrong memory.
    const void* f = m.value(r);
    switch (m.type.kind) {
    case Kind::String:
    case Kind::WideString: out = *static_cast<const QString*>(f); return true;
    case Kind::Integer: out = QString::number(*static_cast<const qint32*>(f)); return true;
    case Kind::SmallInt: out = QString::number(*static_cast<const qint16*>(f)); return true;
    case Kind::Byte: out = QString::number(*static_cast<const quint8*>(f)); return true;
    case Kind::Boolean:
        out = *static_cast<const bool*>(f) ? QStringLiteral("True") : QStringLiteral("False");
        return true;
    case Kind::DateTime: {
        const auto* d = static_cast<const std::unique_ptr<TXSDateTime>*>(f)->get();
        if (!d)
            return false;
        // The clock time the request carries, whatever the workstation's zone.
        out = d->toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return true;
    }
    case Kind::Decimal: {
        const auto* d = static_cast<const std::unique_ptr<TXSDecimal>*>(f)->get();
        if (!d)
            return false;
        // Keeps up to 15 significant digits and no trailing zeros, so 1234.50 is written as
        // 1234.5; values from 1e15 up switch to exponent notation.
        out = QString::number(d->toDouble(), 'g', 15);
        return true;
    }
    default: return false;
    }
}

void escreverObjeto(QXmlStreamWriter& w, const TRemotable& objeto, const QString& nome, TServico servico, bool resposta)
{
    // Climbs from the object's class to its root and inserts at the front, so inherited members
    // come before the class's own: C based on B based on A gives A, B, C.
    std::vector<const RecordInfo*> cadeia;
    for (const RecordInfo* c = &objeto.recordInfo(); c; c = c->base)
        cadeia.insert(cadeia.begin(), c);
    w.writeStartElement(nome);
    for (const RecordInfo* c : cadeia)
        for (const MemberInfo& m : c->members) {
            const QString membro = QString::fromUtf8(m.name);
            if (m.type.kind == Kind::RecordArray) {
                // The member gives the wrapper element and the items go inside it; an empty list
                // still leaves its wrapper.
                const auto& lista = *static_cast<const RecordArrayBase*>(m.value(objeto));
                w.writeStartElement(membro);
                for (std::size_t i = 0; i < lista.size(); ++i)
                    gerarNosXMLObjeto(w, lista.itemAt(i), servico, resposta);
                w.writeEndElement();
                continue;
            }
            QString texto;
            // An empty string is treated like a missing value, and the empty element keeps the
            // member's place in the sequence.
            if (textoMembro(m, objeto, texto) && !texto.isEmpty())
                w.writeTextElement(membro, texto);
            else
                w.writeEmptyElement(membro);
        }
    w.writeEndElement();
}

} // namespace

QString nomeServico(TServico servico)
{
    return servico == TServico::ImportarViagem ? QStringLiteral("ImportarViagem") : QStringLiteral("CancelarViagem");
}

void gerarNosXMLObjeto(QXmlStreamWriter& parent, const TRemotable* objeto, TServico servico, bool resposta)
{
    // A null object adds nothing, so an envelope built without one is still well formed.
    if (!objeto)
        return;
    const QString nome =
        resposta ? nomeServico(servico) + QStringLiteral("Response") : QString::fromUtf8(objeto->recordInfo().name);
    escreverObjeto(parent, *objeto, nome, servico, resposta);
}

QString gerarXMLEnvelopeMonitoramento(const TRemotable* objeto, const QString& login, const QString& arquivo,
                                      TServico servico, bool resposta, const QString& namespaceUri)
{
    QString corpo;
    QXmlStreamWriter w(&corpo);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartElement(QStringLiteral("soap:Envelope"));
    w.writeAttribute(QStringLiteral("xmlns:soap"), QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
    w.writeAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    w.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    w.writeStartElement(QStringLiteral("soap:Body"));
    w.writeStartElement(nomeServico(servico) + (resposta ? QStringLiteral("Response") : QString()));
    w.writeAttribute(QStringLiteral("xmlns"), namespaceUri);
    if (!resposta) {
        w.writeStartElement(QStringLiteral("Login"));
        // The empty xmlns takes Login out of the default namespace set on the operation element;
        // Senha gets the same.
        w.writeAttribute(QStringLiteral("xmlns"), QString());
        w.writeCharacters(login);
        w.writeEndElement();
        // The writer keeps this tag open until the next write, so the attribute that follows still
        // belongs to Senha.
        w.writeEmptyElement(QStringLiteral("Senha"));
        w.writeAttribute(QStringLiteral("xmlns"), QString());
    }
    gerarNosXMLObjeto(w, objeto, servico, resposta);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    // The declaration is put in front by hand because the writer never starts a document;
    // trimmed() drops line breaks that auto-formatting leaves around the root.
    const QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + corpo.trimmed();

    if (!arquivo.isEmpty()) {
        const QFileInfo alvo(arquivo);
        // For "/x/y.xml" the folder tested is "/x". When it does not exist, nothing is saved and
        // no error is raised.
        const bool soPasta = arquivo.endsWith(QLatin1Char('/')) || alvo.isDir();
        const QString pasta = soPasta ? arquivo : alvo.absolutePath();
        if (QFileInfo(pasta).isDir())
            salvarTextoArquivo(soPasta ? QDir(pasta).filePath(QStringLiteral("XMLEnvioViagem.xml")) : arquivo, texto);
    }
    return texto;
}

void salvarTextoArquivo(const QString& arquivo, const QString& texto)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()).toStdString());
    QString conteudo = texto + QLatin1Char('\n');
    // CRLF pairs are first reduced to LF, otherwise the second replace would turn them into CR CR
    // LF.
    conteudo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = conteudo.toUtf8();
    // The flush is checked too, because buffered bytes can fail only when they reach the disk.
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()).toStdString());
}

} // namespace manifests
