/*
 * Turns the warehouse orders of a manifest into fixed-width lines, saves them to disk and in the
 * manifest's row, and mails the stored copy. Saving builds the lines, writes the file and then
 * updates ARQUIVO_GERADO. Sending does not build the lines again: it reads the stored bytes back
 * and writes them out as the attachment. A save therefore has to come before a send, and order
 * changes made after the save are not in the mail.
 */
#include "manifests/expedicao/ArquivoArmazem.h"

#include "manifests/Statements.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/net/CodePage.h"
#include "platform/net/Enviar.h"
#include "platform/net/SmtpMailer.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace manifests::armazem {

namespace {

// The left join to ESTOQUE_RESERVADO repeats an item for each of its reservations and keeps an
// item that has none. PESO_MEDIO is 0 unless both reserved amounts are filled; otherwise it is the
// item's own average or, lacking that, weight by quantity: 50 over 4 gives 12.5.
const char* const kItens = R"(SELECT PR.CODIGO_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA, PR.TIPO_CLASSIFICACAO,
       I.QUANTIDADE, I.QUANTIDADE_PESO, I.QUANTIDADE_EXPEDIDO, I.TIPO_UNIDADE_MEDIDA,
       CASE WHEN NVL(ER.QUANTIDADE_RESERVADA_PESO, 0) = 0 OR NVL(ER.QUANTIDADE_RESERVADA, 0) = 0 THEN 0
            ELSE NVL(I.PESO_MEDIO_ESTOQUE, ROUND(ER.QUANTIDADE_RESERVADA_PESO / ER.QUANTIDADE_RESERVADA, 3)) END PESO_MEDIO,
       R.PLACA_VEICULO, R.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, NVL(SE.CODIGO_SETOR_ENTREGA, 0) CODIGO_SETOR_ENTREGA,
       TO_CHAR(P.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO
  FROM TORVA_VEN.ROMANEIO R
  JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  JOIN TORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN TORVA_VEN.ESTOQUE_RESERVADO ER ON ER.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
  LEFT JOIN TORVA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND P.LOCAL_EXPEDICAO = 'A'
 ORDER BY P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO)";

// A binding that arrives as NULL becomes an empty BLOB, so kDadosEmail can still tell a saved
// empty file from none.
const char* const kGravaArquivo = R"(UPDATE TORVA_VEN.ROMANEIO
   SET ARQUIVO_GERADO = NVL(:ARQUIVO_GERADO, EMPTY_BLOB())
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// The warehouse is left-joined so that a manifest without one still returns its row and gets the
// message about the recipient, not the one about the sender. MAX keeps the subquery to one value
// when the user has several addresses of type TA.
const char* const kDadosEmail = R"(SELECT E.SMTP, E.PORTA, E.POP3, E.MAIL_FATURAMENTO_SAIDA, E.SENHA_FATURAMENTO,
       E.UTILIZA_AUTENTICACAO_SERVIDOR, E.POSSUI_CONEXAO_SEGURA_SSL, A.E_MAIL, R.ARQUIVO_GERADO,
       CASE WHEN R.ARQUIVO_GERADO IS NULL THEN 0 ELSE 1 END ARQUIVO_SALVO,
       (SELECT MAX(M.EMAIL)
          FROM TORVA_RH.FUNCIONARIO F, TORVA_VEN.ENTIDADE_EMAIL M
         WHERE F.USERNAME = USER
           AND M.ID_ENTIDADE = F.ID_ENTIDADE
           AND M.TIPO_MAIL = 'TA') EMAIL_USUARIO
  FROM TORVA_VEN.ROMANEIO R
  JOIN TORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN TORVA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

double arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f; // half away from zero, as the database rounds
}

// Zero-filled digits of a whole number, with its sign in front.
QString digitos(qint64 v, int largura)
{
    // Pads but does not cut: 42 at width 5 becomes 00042, while a longer number keeps all its
    // digits, so callers check the limits first.
    const QString d = QString::number(v < 0 ? -v : v).rightJustified(largura, u'0');
    return v < 0 ? u'-' + d : d;
}

QString texto(platform::data::Query& q, const char* campo)
{
    return q.fieldByName(QString::fromUtf8(campo))->asString();
}

double numero(platform::data::Query& q, const char* campo)
{
    return q.fieldByName(QString::fromUtf8(campo))->asFloat();
}

// The step through qint64 keeps long numbers in plain digits; QString::number on the double
// 1234567 would give 1.23457e+06.
QString chave(double v) { return QString::number(qint64(v)); }

} // namespace

QStringList linhasArquivoArmazem(platform::data::Session& session, double sequencialRomaneio)
{
    platform::data::Query q(&session);
    q.setSqlText(QString::fromUtf8(kItens));
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(sequencialRomaneio);
    q.open();
    QStringList linhas;
    const QString dois(2, u' ');
    const QString seis(6, u' ');
    for (q.first(); !q.eof(); q.next()) {
        const QString tipo = texto(q, "TIPO_UNIDADE_MEDIDA");
        const double pedida = numero(q, "QUANTIDADE");
        const double pesoMedio = numero(q, "PESO_MEDIO");
        // With no average weight the divisor is 1, so the ordered amount passes through unchanged.
        const double divisor = pesoMedio == 0 ? 1 : pesoMedio;
        double quantidade = numero(q, "QUANTIDADE_EXPEDIDO");
        // The shipped quantity wins when there is one. Otherwise, for type P the ordered amount is
        // a weight, and adding 0.499 before rounding takes a started unit up: 25 / 10 is 2.5, then
        // 2.999, then 3, while 20 / 10 stays 2.
        if (quantidade <= 0)
            quantidade = tipo == u"P" ? arredonda(pedida / divisor + 0.499, 0) : pedida;
        double peso = numero(q, "QUANTIDADE_PESO");
        // The reverse case: for type U the ordered amount is a count, so 12 units of 2.5 weigh 30.
        // Other types already hold a weight.
        if (peso <= 0)
            peso = tipo == u"U" ? arredonda(pedida * divisor, 3) : pedida;

        // The weight is written in ten-thousandths without a decimal point: 12.5 becomes 125000
        // and fills its column as 00000000125000.
        const qint64 qtd = qint64(arredonda(quantidade, 0));
        const qint64 peso4 = qint64(arredonda(peso * 10000, 0));
        // The limits follow the column widths: five digits of quantity, and fourteen of weight,
        // four of them decimals, which leaves ten whole digits. One item over the limit ends the
        // whole list.
        if (std::abs(qtd) > 99999 || std::abs(peso4) / 10000 > 9999999999LL)
            throw ForaDoLayout(
                QStringLiteral("Atenção! Quantidade ou peso do produto %1 do pedido %2 não cabe no layout do "
                               "arquivo do Armazém.")
                    .arg(texto(q, "CODIGO_PRODUTO"), chave(numero(q, "SEQUENCIAL_PEDIDO")))
                    .toStdString());
        QString placa = texto(q, "PLACA_VEICULO");
        placa.remove(u' ');
        const QString data = texto(q, "DATA_EMISSAO");
        // With each value within its width, a line has 165 characters, so changing one width moves
        // every later column. The issue date fills both date columns, and the last character is S
        // only for classification CCO.
        linhas << texto(q, "CODIGO_PRODUTO").leftJustified(20) + digitos(qtd, 5) + dois
                      + texto(q, "CODIGO_UNIDADE_MEDIDA").leftJustified(5) + dois + digitos(peso4, 14) + dois
                      + placa.left(7).leftJustified(7) + dois
                      + chave(numero(q, "SEQUENCIAL_ROMANEIO")).leftJustified(20) + dois
                      + chave(numero(q, "SEQUENCIAL_PEDIDO")).leftJustified(20) + dois
                      + digitos(qint64(numero(q, "CODIGO_SETOR_ENTREGA")), 20) + dois + data.leftJustified(10) + dois
                      + data.leftJustified(10) + dois + QStringLiteral("00") + seis + u'N' + seis
                      + (texto(q, "TIPO_CLASSIFICACAO") == u"CCO" ? u'S' : u'N');
    }
    return linhas;
}

void salvarArquivoArmazem(platform::data::Session& session, double sequencialRomaneio, const QString& path)
{
    // Building the lines comes first, so a ForaDoLayout leaves both the file on disk and the
    // stored copy as they were.
    const QStringList linhas = linhasArquivoArmazem(session, sequencialRomaneio);
    QByteArray bytes; // an empty file is stored as an empty object, not as "never saved"
    for (const QString& l : linhas)
        bytes += platform::net::toWindows1252(l) + "\r\n";
    // QSaveFile replaces path only on commit, so a failed write keeps the earlier file. The
    // database is updated after that, and a failure here leaves ARQUIVO_GERADO untouched.
    QSaveFile arquivo(path);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, arquivo.errorString()).toStdString());
    platform::data::Query grava(&session);
    grava.setSqlText(QString::fromUtf8(kGravaArquivo));
    grava.paramByName(QStringLiteral("ARQUIVO_GERADO")).setAsBlob(bytes);
    grava.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(sequencialRomaneio);
    grava.execSql();
}

void GeraAnexoEmail(QString& anexo, const QByteArray& arquivoGerado, double sequencialRomaneio, const QString& pasta)
{
    anexo = pasta + QStringLiteral("/ROMANEIO") + chave(sequencialRomaneio) + QStringLiteral(".TXT");
    QSaveFile arquivo(anexo);
    // Stored lines already end in CR LF, so this adds an empty line at the end; an empty stored
    // copy gives an attachment of CR LF alone.
    const QByteArray bytes = arquivoGerado + "\r\n";
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o anexo %1: %2").arg(anexo, arquivo.errorString()).toStdString());
}

bool PreencheDadosEmail(platform::net::TEmail& email, platform::data::Session& session, double sequencialRomaneio,
                        const QString& pasta)
{
    platform::data::Query q(&session);
    q.setSqlText(QString::fromUtf8(kDadosEmail));
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(sequencialRomaneio);
    q.open();
    const QString smtp = texto(q, "SMTP");
    const QString conta = texto(q, "MAIL_FATURAMENTO_SAIDA");
    // The checks run in the order sender, recipient, saved file, and the first that fails raises.
    // The record is filled only after all have passed, so a failed check leaves email unchanged.
    if (smtp.trimmed().isEmpty() || numero(q, "PORTA") <= 0 || conta.trimmed().isEmpty())
        throw std::runtime_error("ATENÇÃO! É necessário configurar os dados do E-mail do Remetente no\r\n"
                                 "Cadastro de Empresas aba Parâmetros Internet. Por favor verifique.");
    const QString destino = texto(q, "E_MAIL");
    if (destino.trimmed().isEmpty())
        throw std::runtime_error("ATENÇÃO! É necessário configurar o E-mail do Destinatário no Cadastro do Armazem. "
                                 "Por favor verifique.");
    // Sending a file never saved would hand the warehouse an empty list as if it were the load.
    if (numero(q, "ARQUIVO_SALVO") == 0)
        throw std::runtime_error("Atenção! Salve o Arquivo do Romaneio antes de enviá-lo ao Armazém.");

    const QString usuario = texto(q, "EMAIL_USUARIO");
    // The user's own address only replaces the visible sender; the login below stays with the
    // company's account, to which the password belongs.
    const QString remetente = usuario.trimmed().isEmpty() ? conta : usuario;
    const QString senha = texto(q, "SENHA_FATURAMENTO");
    email.hostPop = smtp;
    // The POP3 column supplies the port; the host for both protocols comes from SMTP.
    email.portPop = int(numero(q, "POP3"));
    email.userPop = conta;
    email.passPop = senha;
    email.hostSmtp = smtp;
    email.portSmtp = int(numero(q, "PORTA"));
    email.userSmtp = conta;
    email.passSmtp = senha;
    email.origem = remetente;
    email.displayLabel = remetente;
    email.destino = destino;
    email.subject = QStringLiteral("Referente ao Romaneio ") + chave(sequencialRomaneio);
    email.corpo =
        QStringLiteral("Segue e-mail com o arquivo em anexo referente ao Romaneio ") + chave(sequencialRomaneio);
    email.autenticado = int(numero(q, "UTILIZA_AUTENTICACAO_SERVIDOR"));
    email.possuiSSL = int(numero(q, "POSSUI_CONEXAO_SEGURA_SSL"));
    email.identidade = remetente;
    // Writes the attachment and stores its path in email.anexo, so pasta has to exist until the
    // mail has gone.
    GeraAnexoEmail(email.anexo, q.fieldByName(QStringLiteral("ARQUIVO_GERADO"))->value().toByteArray(),
                   sequencialRomaneio, pasta);
    return true;
}

void EnviaEmailArmazem(platform::data::Session& session, double sequencialRomaneio)
{
    // The attachment lives in a folder of this send only and goes with it.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(pasta.errorString()).toStdString());
    platform::net::TEmail email;
    if (!PreencheDadosEmail(email, session, sequencialRomaneio, pasta.path()))
        return;
    // Only failures of the sending itself get this prefix; configuration errors raised above reach
    // the caller with their own text.
    try {
        platform::net::Enviar(email);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("ERRO NO ENVIO DO EMAIL, ERRO : ") + e.what());
    }
}

} // namespace manifests::armazem

// The statements are private to this file, so a new one has to be added here to appear in the
// catalogue.
platform::data::StatementList manifests::catalogue::ArquivoArmazem()
{
    return {
        {"ArquivoArmazem.kItens", manifests::armazem::kItens},
        {"ArquivoArmazem.kGravaArquivo", manifests::armazem::kGravaArquivo},
        {"ArquivoArmazem.kDadosEmail", manifests::armazem::kDadosEmail},
    };
}
