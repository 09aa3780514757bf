// The expedition files of a manifest from the register: the refusals, the value rules of each file kind
// in folder mode (files compared byte for byte), and the e-mail queue.
#include "support/ManifestsFixture.h"

#include "manifests/expedicao/TF_RomaneioArquivoExpedicao.h"
#include "platform/data/Field.h"
#include "platform/ui/RadioGroup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

using mtest::Script;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// One row of a layout. formato is the mask for the column named by campo, and it may be empty. For
// TEXTO_FIXO it holds the literal text to write instead of a mask.
struct Campo {
    const char* campo;
    const char* formato;
};

// A file that can't be opened gives an empty array, the same as an empty file, so the caller
// checks the folder listing before comparing contents.
QByteArray conteudo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Every test starts with manifest 1160 and no orders. The helpers add customers, orders and boxes,
// then abreDialogo() runs the test body inside the modal dialog. Several tests therefore change
// the database while the dialog is open and click b_Gerar again.
class ExpedicaoTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        // cliente() and abreDialogo() have the number 1160 written into them, so it must change in
        // all three places together.
        romaneio(1160);
    }

    // A customer (entity 1000 + code) with its layout of this kind and fields, and one order of the manifest.
    void cliente(int codigo, const char* formato, const std::vector<Campo>& campos, int pedido, int email = 0)
    {
        // The layout takes the customer's code as its id, which lets a test call layoutCampos(591,
        // ...) for customer 591. The order number is the order's sequence less 5000: 8680 becomes
        // 3680. Messages and e-mail texts show 3680, while file names carry 8680.
        const int layout = codigo;
        // Each arg() fills the lowest marker still open, so the chain must stay in the order %1 to
        // %6: entity, customer, layout, e-mail flag, format, order.
        fx.execScript(
            QStringLiteral(
                "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (%1, 'Cliente %2');"
                "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_LAYOUT_ARQUIVO_EXP_REC, "
                "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL) VALUES (%2, %1, 'Cliente %2', %3, %4);"
                "INSERT INTO TORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, ATIVO, EXPEDICAO, FORMATO) "
                "VALUES (%3, 1, 1, '%5');"
                "INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, "
                "CODIGO_CLIENTE) VALUES (%6, 1, %6 - 5000, 1160, %2);")
                .arg(1000 + codigo)
                .arg(codigo)
                .arg(layout)
                .arg(email)
                .arg(QString::fromUtf8(formato))
                .arg(pedido));
        layoutCampos(layout, campos);
    }

    void layoutCampos(int layout, const std::vector<Campo>& campos)
    {
        // The old fields go first, so a test can call this again to give the same layout a new set
        // of fields.
        fx.execScript(
            QStringLiteral("DELETE FROM TORVA_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = %1;")
                .arg(layout));
        // ORDEM counts from 1 in the order of the vector, and that order decides the position of
        // the values in the expected files.
        int ordem = 0;
        for (const Campo& c : campos)
            fx.insert(QStringLiteral("TORVA_VEN.LAYOUT_EXP_REC_CAMPOS"),
                      {{QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"), layout},
                       {QStringLiteral("CAMPO"), QString::fromUtf8(c.campo)},
                       {QStringLiteral("FORMATO"), QString::fromUtf8(c.formato)},
                       {QStringLiteral("ORDEM"), ++ordem}});
    }

    // One scanned box of the order.
    void caixa(int id, int pedido, const mtest::Valores& valores)
    {
        // The two keys come first and the given columns are appended, so a column the test doesn't
        // mention is left out of the INSERT.
        mtest::Valores v{{QStringLiteral("ID_LEITURA_EXPEDICAO"), id}, {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}};
        v.insert(v.end(), valores.begin(), valores.end());
        fx.insert(QStringLiteral("TORVA_VEN.LEITURA_EXPEDICAO"), v);
    }

    // Opens the dialog from the register on manifest 1160 and runs the body while it is shown.
    void abreDialogo(Script& script, const std::function<void(TF_RomaneioArquivoExpedicao&)>& corpo)
    {
        // A register that is already open is used again; otherwise abreCadastro() opens one.
        TF_Romaneio& f = F_Romaneio ? *F_Romaneio : abreCadastro();
        // The register must stand on manifest 1160 before the button is clicked. ASSERT_TRUE
        // leaves only this helper, so if the row isn't found the body doesn't run, but the calling
        // test goes on with its own checks after the call.
        ASSERT_TRUE(f.Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 1160));
        // The body runs inside the click on B_ArquivoExpedicao, so the handler has to be
        // registered first. Checks placed after abreDialogo() see the state once the dialog has
        // closed.
        script.modal([&](QDialog& d) {
            corpo(static_cast<TF_RomaneioArquivoExpedicao&>(d));
            return 0;
        });
        screentest::click(f.B_ArquivoExpedicao);
        settle();
    }

    // Picks "Salvar em disco" as a user does, answering the folder picker with pasta.
    static void escolhePasta(Script& script, TF_RomaneioArquivoExpedicao& d, const QString& pasta)
    {
        // The folder is queued before the click, because choosing this option opens the picker at
        // once. The buttons count from 0, so at(1) is the second option; the dialog starts on
        // option 0.
        script.file(pasta);
        screentest::click(d.rgOpcoes->findChildren<QRadioButton*>().at(1));
    }

    // Process 7 with its sender, and company 1's expedition auto-text.
    void autoTexto()
    {
        // The ids tie the rows together: process 7 owns text 31, and company 1's parameters point
        // to 31. The subject and the message spell the order marker in different case, so both
        // spellings must be replaced. The UPDATE needs a parameter row for company 1 to exist
        // already.
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
            "VALUES (7, 'Arquivo Expedição', 'notify@quillora.example');"
            "INSERT INTO TORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES "
            "(31, 7, 'Expedição do pedido <numero_pedido>', 'Segue o arquivo do pedido <NUMERO_PEDIDO>.');"
            "UPDATE TORVA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 31 WHERE CODIGO_EMPRESA = 1;"));
    }

    // Customer 595 receives by e-mail at two billing addresses (and has an address of another kind).
    void clienteEmail()
    {
        // The last argument turns on e-mail for the customer. Its entity is 1000 + 595 = 1595, the
        // id the addresses below must use. With mask XXXX for product 1001 and no mask for box 77,
        // the file holds "1001;77".
        cliente(595, "P", {{"CODIGO_PRODUTO", "XXXX"}, {"NUMERO_CAIXA", ""}}, 8680, 1);
        // The two 'FA' addresses are the ones that must receive. The 'TA' row is there to prove
        // that the kind of address is checked, since a third notification would break the counts.
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
            "(1, 1595, 'compras@cliente595.example', 'FA'), (2, 1595, 'fiscal@cliente595.example', 'FA'),"
            "(3, 1595, 'vendas@cliente595.example', 'TA');"));
        caixa(1, 8680,
              {{QStringLiteral("NUMERO_CAIXA"), 77}, {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1001")}});
    }

    // Counts the notifications alone, without joining the attachments, so one left behind without
    // its file still shows.
    int notificacoes() { return valor(QStringLiteral("SELECT COUNT(*) FROM TORVA.NOTIFICACAO")).toInt(); }

    // GoogleTest builds a new fixture object for each test, so each gets its own temporary folder,
    // which is removed with the object.
    QTemporaryDir pasta;
};

TEST_F(ExpedicaoTest, ManifestWithoutOrdersOrCustomerWithoutLayoutWritesNothing)
{
    Script script;
    abreDialogo(script, [&](TF_RomaneioArquivoExpedicao& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Romaneios - Arquivo Expedição"));
        EXPECT_EQ(d.rgOpcoes->itemIndex(), 0);
        EXPECT_TRUE(d.lblCaminho->isHidden());
        // No order has been created yet, so this first run meets an empty manifest. The reply to
        // its box must be waiting before the click.
        script.answer(Answer::Ok);
        screentest::click(d.b_Gerar);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("Não foram encontrados pedidos nesse romaneio para geração do arquivo de expedição"));
        EXPECT_EQ(script.last().kind, MsgKind::Information);

        // The first customer has no layout: the run stops before the second order, with no closing box.
        cliente(591, "P", {{"CODIGO_PRODUTO", ""}}, 8680);
        cliente(592, "P", {{"CODIGO_PRODUTO", ""}}, 8681);
        // The layout row itself stays; only the customer's link to it is cleared. That makes
        // customer 591 the one without a layout, while 592 could have written its file.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_FIN.CLIENTE SET ID_LAYOUT_ARQUIVO_EXP_REC = NULL WHERE CODIGO_CLIENTE = 591;"));
        caixa(1, 8681, {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1001")}});
        escolhePasta(script, d, pasta.path());
        EXPECT_EQ(d.lblCaminho->text(), pasta.path() + u'/');
        // Comparing the count before and after shows that exactly one box appeared, so no success
        // message followed the warning.
        const int antes = int(script.shown().size());
        script.answer(Answer::Ok);
        screentest::click(d.b_Gerar);
        EXPECT_EQ(int(script.shown().size()), antes + 1);
        EXPECT_EQ(
            script.last().text,
            QStringLiteral("Arquivo Expedição não gerado porque o Cliente 591 - Cliente 591 não tem Layout definido."));
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        // Order 8681 has a box and a working layout. An empty folder therefore proves that the run
        // stopped at 8680 instead of skipping it.
        EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    });
}

// One box and one customer serve all the cases. Each case rewrites the layout's format and fields,
// generates again in the same open dialog and compares the resulting file byte for byte.
TEST_F(ExpedicaoTest, EachKindWritesItsValuesByTheRules)
{
    caixa(1, 8680,
          {{QStringLiteral("NUMERO_CAIXA"), 4567},
           {QStringLiteral("CODIGO_RASTREABILIDADE"), QStringLiteral("123456")},
           {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1001")},
           {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("CORTE 1,5 KG")},
           {QStringLiteral("PESO_LIQUIDO"), 123.45},
           {QStringLiteral("DATA_PRODUCAO"), QDateTime(QDate(2026, 12, 18), QTime(0, 0))},
           {QStringLiteral("DATA_VALIDADE"), QDateTime(QDate(2027, 1, 18), QTime(0, 0))},
           {QStringLiteral("HORA_LEITURA"), QDateTime(QDate(2026, 12, 18), QTime(14, 35))}});
    cliente(591, "F", {}, 8680);
    struct Caso {
        const char* nome;
        const char* formato;
        std::vector<Campo> campos;
        // This is the part after SET, or null when the case uses the box as it stands.
        const char* dados;                 // an UPDATE of the box before the run
        // An empty optional means that no file may exist, which differs from a file with nothing
        // in it.
        std::optional<QByteArray> arquivo; // none: no file
    };
    // In F the values run together: 1001 under XXXXXX gets two blanks, the date gives 18122026,
    // and 4567 under 999999 is not padded, so the line is "1001  181220264567". A null weight
    // gives one blank under nines but "00000" under zeros. In P, 123456 under 999.999 becomes
    // 123.456, and the fixed text "A;B" loses its semicolon because that is the separator.
    const Caso casos[] = {
        {"F null number, nines", "F", {{"PESO_LIQUIDO", "99999"}}, "PESO_LIQUIDO = NULL", QByteArray(" \r\n")},
        {"F null number, zeros", "F", {{"PESO_LIQUIDO", "00000"}}, "PESO_LIQUIDO = NULL", QByteArray("00000\r\n")},
        {"F text, date and padding",
         "F",
         {{"CODIGO_PRODUTO", "XXXXXX"}, {"DATA_PRODUCAO", "ddmmyyyy"}, {"NUMERO_CAIXA", "999999"}},
         nullptr,
         QByteArray("1001  181220264567\r\n")},
        {"P empty masks, edit mask, fixed text",
         "P",
         {{"NUMERO_CAIXA", ""}, {"CODIGO_RASTREABILIDADE", "999.999"}, {"TEXTO_FIXO", "A;B"}},
         nullptr,
         QByteArray("4567;123.456;A B\r\n")},
        {"I decimal comma mask and hour",
         "I",
         {{"PESO_LIQUIDO", "0000000,00"}, {"HORA_LEITURA", "hh24:mi"}, {"TEXTO_FIXO", "X|Y"}},
         nullptr,
         QByteArray("0000123,45|14:35|X Y\r\n")},
        {"T first date as it comes, later commas as points",
         "T",
         {{"DATA_PRODUCAO", "yyyymmdd"},
          {"PESO_LIQUIDO", "0000,000"},
          {"DESCRICAO_PRODUTO", ""},
          {"DATA_VALIDADE", "yyyymmdd"}},
         nullptr,
         QByteArray("18/12/2026,0123.450,CORTE 1.5 KG,20270118\r\n")},
        {"E header with every value empty",
         "E",
         {{"CODIGO_PRODUTO", ""}, {"DESCRICAO_PRODUTO", ""}},
         "CODIGO_PRODUTO = NULL, DESCRICAO_PRODUTO = NULL",
         QByteArray("Codigo Produto;Descricao Produto\r\n;\r\n")},
        {"J one compact array",
         "J",
         {{"NUMERO_CAIXA", ""},
          {"PESO_LIQUIDO", ""},
          {"DESCRICAO_PRODUTO", ""},
          {"DATA_VALIDADE", "yyyy-mm-dd"},
          {"TEXTO_FIXO", "EXP"}},
         nullptr,
         QByteArray("[{\"Numero Caixa\":4567,\"Peso Liquido\":123.45,\"Descricao Produto\":\"CORTE 1,5 KG\","
                    "\"Data Validade\":\"2027-01-18\",\"Texto Fixo\":\"EXP\"}]\r\n")},
        {"lower-case t", "t", {{"CODIGO_PRODUTO", ""}}, nullptr, std::nullopt},
    };
    // The folder is chosen once and stays in force for every case, because the dialog isn't closed
    // between them.
    Script script;
    abreDialogo(script, [&](TF_RomaneioArquivoExpedicao& d) {
        escolhePasta(script, d, pasta.path());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            // Layout 591 is the one cliente() made for customer 591. Its format and its fields are
            // replaced together, as each case needs its own pair.
            fx.execScript(
                QStringLiteral(
                    "UPDATE TORVA_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = '%1' WHERE ID_LAYOUT_ARQUIVO_EXP_REC = 591;")
                    .arg(QString::fromUtf8(c.formato)));
            layoutCampos(591, c.campos);
            // The changes of one case stay in the database, so the three columns that cases set to
            // NULL are restored first. A new case that changes another column must have it
            // restored here too. No WHERE is needed, since the test has a single box.
            fx.execScript(
                QStringLiteral("UPDATE TORVA_VEN.LEITURA_EXPEDICAO SET PESO_LIQUIDO = 123.45, CODIGO_PRODUTO = '1001', "
                               "DESCRICAO_PRODUTO = 'CORTE 1,5 KG';"));
            if (c.dados)
                fx.execScript(
                    QStringLiteral("UPDATE TORVA_VEN.LEITURA_EXPEDICAO SET %1;").arg(QString::fromUtf8(c.dados)));
            // The folder is emptied so that the file found below belongs to this case. Otherwise
            // the .csv of the E case would still be there when J writes its .json, and the count
            // would be 2.
            for (const QString& f : QDir(pasta.path()).entryList(QDir::Files))
                QFile::remove(pasta.filePath(f));
            script.answer(Answer::Ok);
            screentest::click(d.b_Gerar);
            // The success message also appears for the lower-case "t", which writes nothing, so
            // the message alone doesn't prove that a file exists.
            EXPECT_EQ(script.last().text, QStringLiteral("Arquivos gerados com sucesso em ") + pasta.path() + u'/');
            const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
            if (!c.arquivo) {
                EXPECT_TRUE(arquivos.isEmpty()) << arquivos.join(u',').toStdString();
            } else {
                // This guards the at(0) below. A failure here leaves the whole lambda, so the
                // remaining cases are not run.
                ASSERT_EQ(arquivos.size(), 1);
                const QString ext = QString::fromUtf8(c.formato) == u"J"   ? QStringLiteral("json")
                                    : QString::fromUtf8(c.formato) == u"E" ? QStringLiteral("csv")
                                                                           : QStringLiteral("txt");
                EXPECT_EQ(arquivos.at(0), QStringLiteral("EXPEDICAO_PEDIDO_8680.") + ext);
                // In I, 123.45 under 0000000,00 becomes "0000123,45" with its comma kept. In T the
                // comma is the separator, so 0000,000 gives "0123.450" and "CORTE 1,5 KG" becomes
                // "CORTE 1.5 KG". T also writes its first date as 18/12/2026 whatever the mask,
                // but a later one as 20270118. J leaves the comma in the text and writes box and
                // weight as bare numbers.
                EXPECT_EQ(conteudo(pasta.filePath(arquivos.at(0))), *c.arquivo);
            }
        }
    });
}

TEST_F(ExpedicaoTest, FieldOutsideTheDataStopsTheRunAndBadMaskGoesOnWithTheNextOrder)
{
    // SENHA becomes a known field with a description, although the boxes have no such column. The
    // second half of the test relies on this row.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.EXP_EXPEDICAO_CAMPOS (CAMPO, DESCRICAO) VALUES ('SENHA', 'Senha');"));
    // The mask 999 asks for digits and the box of this order holds "ABC", so formatting must fail
    // on the first order while the second has nothing wrong.
    cliente(591, "F", {{"CODIGO_PRODUTO", "999"}}, 8680);
    cliente(592, "P", {{"CODIGO_PRODUTO", ""}}, 8681);
    caixa(1, 8680, {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("ABC")}});
    caixa(2, 8681, {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1002")}});
    Script script;
    abreDialogo(script, [&](TF_RomaneioArquivoExpedicao& d) {
        escolhePasta(script, d, pasta.path());
        // Two boxes are expected in one run: the warning about the mask, then the closing message.
        script.answer(Answer::Ok).answer(Answer::Ok);
        screentest::click(d.b_Gerar);
        const auto& avisos = script.shown();
        // The size is checked before size() - 2 is used as an index. The last box is the closing
        // message, so the warning is the one before it.
        ASSERT_GE(avisos.size(), 2);
        const auto& aviso = avisos.at(avisos.size() - 2);
        EXPECT_EQ(aviso.kind, MsgKind::Warning);
        EXPECT_TRUE(aviso.text.startsWith(QStringLiteral(
            "Este cliente está configurado para gerar arquivo da Expedição e o Layout configurado possui o campo 1 - Codigo Produto "
            "com problema de formato. Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ")))
            << aviso.text.toStdString();
        EXPECT_EQ(script.last().text, QStringLiteral("Arquivos gerados com sucesso em ") + pasta.path() + u'/');
        // The order with the bad mask leaves no partial file, and the run still reaches 8681.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"EXPEDICAO_PEDIDO_8681.txt"});

        // A field the data lacks never reaches SQL: the run stops naming it.
        layoutCampos(591, {{"SENHA", ""}});
        // One reply is enough this time. Unlike the bad mask, an unknown field ends the run, so
        // the warning is the last box and no success message follows.
        script.answer(Answer::Ok);
        screentest::click(d.b_Gerar);
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_TRUE(script.last().text.contains(QStringLiteral("SENHA - Senha"))) << script.last().text.toStdString();
    });
}

TEST_F(ExpedicaoTest, EmailModeQueuesOneNotificationWithItsFilePerBillingAddress)
{
    // No folder is chosen in this test, so the dialog stays on its first option, which sends by
    // e-mail.
    autoTexto();
    clienteEmail();
    cliente(596, "P", {{"CODIGO_PRODUTO", ""}}, 8681);    // receives no e-mail: passed over
    cliente(597, "t", {{"CODIGO_PRODUTO", ""}}, 8682, 1); // e-mail, no address, a kind that writes no file
    caixa(2, 8681, {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1002")}});
    caixa(3, 8682, {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1003")}});
    Script script;
    abreDialogo(script, [&](TF_RomaneioArquivoExpedicao& d) {
        // One reply is for the customer without an address and one for the closing message.
        // Customer 596, who takes no e-mail, raises no box.
        script.answer(Answer::Ok).answer(Answer::Ok);
        screentest::click(d.b_Gerar);
        const auto& shown = script.shown();
        ASSERT_GE(shown.size(), 2);
        // 3682 is the order number of 8682 after the 5000 is taken off.
        EXPECT_EQ(
            shown.at(shown.size() - 2).text,
            QStringLiteral(
                "Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do romaneio 3682!"));
        EXPECT_EQ(script.last().text,
                  QStringLiteral(
                      "Arquivos enviados para fila de disparo de e-mail, Aguarde processamento do Quillora Notify."));
        // The bar counts all three orders, including 8681, which was passed over, and 8682, which
        // had no address.
        EXPECT_EQ(d.cxProgresso->value(), 3);
    });
    platform::data::Query q(&fx.session());
    // The join gives one row per attachment, so a notification without a file would be missing
    // here; the separate count below covers that. Sorting by address makes the expected list of
    // recipients fixed.
    q.setSqlText(QStringLiteral(
        "SELECT N.ID_PROCESSO_NOTIFICACAO, N.TIPO, N.ENVIADO, N.TABELA, N.CHAVE, N.REMETENTE, N.DESTINATARIO, N.ASSUNTO, "
        "N.MENSAGEM, N.CODIGO_EMPRESA, N.USUARIO_CRIACAO, A.NOME_ARQUIVO, A.ANEXO "
        "FROM TORVA.NOTIFICACAO N JOIN TORVA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO ORDER BY N.DESTINATARIO"));
    q.open();
    // The lambda holds the query by reference and reads whichever row it stands on, so the same
    // call serves each pass of the loop.
    const auto v = [&q](const char* campo) { return q.fieldByName(QString::fromUtf8(campo))->value(); };
    QStringList destinos;
    for (q.first(); !q.eof(); q.next()) {
        destinos << v("DESTINATARIO").toString();
        EXPECT_EQ(v("ID_PROCESSO_NOTIFICACAO").toInt(), 7);
        EXPECT_EQ(v("TIPO").toString(), "E");
        EXPECT_EQ(v("ENVIADO").toInt(), 0);
        EXPECT_EQ(v("TABELA").toString(), "TORVA_VEN.PEDIDO");
        EXPECT_EQ(v("CHAVE").toString(), "8680");
        EXPECT_EQ(v("REMETENTE").toString(), "notify@quillora.example");
        // The number comes from 8680 - 5000. Here the marker was in lower case and in the message
        // it was in capitals, and both are filled.
        EXPECT_EQ(v("ASSUNTO").toString(), QStringLiteral("Expedição do pedido 3680"));
        EXPECT_EQ(v("MENSAGEM").toString(), QStringLiteral("Segue o arquivo do pedido 3680."));
        EXPECT_EQ(v("CODIGO_EMPRESA").toInt(), 1);
        EXPECT_FALSE(v("USUARIO_CRIACAO").toString().isEmpty());
        EXPECT_EQ(v("NOME_ARQUIVO").toString(), "EXPEDICAO_PEDIDO_8680.txt");
        EXPECT_EQ(v("ANEXO").toByteArray(), QByteArray("1001;77\r\n"));
    }
    // The 'TA' address is absent and each 'FA' address appears once, so nobody is queued twice.
    EXPECT_EQ(destinos, (QStringList{"compras@cliente595.example", "fiscal@cliente595.example"}));
    EXPECT_EQ(notificacoes(), 2);
    // The attachment lives in the database, so the run must leave no expedition file behind in the
    // working folder.
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("EXPEDICAO_PEDIDO_*")}, QDir::Files).isEmpty());
}

TEST_F(ExpedicaoTest, QueueFailuresLeaveNothingQueued)
{
    // autoTexto() is left out on purpose, so company 1 has no expedition text during the first
    // run.
    clienteEmail();
    Script script;
    abreDialogo(script, [&](TF_RomaneioArquivoExpedicao& d) {
        // No auto-text: one warning per address.
        script.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
        // Two addresses give two warnings, and the third reply is for the box that closes the run.
        // The warning is therefore read at size() - 2.
        screentest::click(d.b_Gerar);
        // Keep this a reference: the list is read again after the second run and must include the
        // boxes shown by then.
        const auto& shown = script.shown();
        ASSERT_GE(shown.size(), 3);
        EXPECT_EQ(
            shown.at(shown.size() - 2).text,
            QStringLiteral(
                "Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! "
                "Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!"));
        EXPECT_FALSE(d.vExisteAutoTexto);
        EXPECT_EQ(notificacoes(), 0);

        // An attachment that cannot be stored takes its notification with it.
        autoTexto();
        // With the table gone, the notification can be written but its attachment can't. The final
        // count of 0 shows that the notification is undone along with it, so nothing is sent
        // without its file.
        fx.execScript(QStringLiteral("DROP TABLE TORVA.NOTIFICACAO_ANEXO;"));
        script.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
        screentest::click(d.b_Gerar);
        EXPECT_EQ(shown.at(shown.size() - 2).kind, MsgKind::Error);
        EXPECT_TRUE(
            shown.at(shown.size() - 2)
                .text.startsWith(QStringLiteral(
                    "ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ")));
        EXPECT_EQ(notificacoes(), 0);
    });
}
