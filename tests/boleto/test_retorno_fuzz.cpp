// The inputs of the return-file fuzzing, replayed in the ordinary build: the hand-made return files it
// starts from, every input it ever failed on (fuzz/regressions/retorno_cobranca), and a few cut ones.
#include "ArquivosFixture.h"

#include "fuzz/retorno_cobranca.h"

#include <QDirIterator>

TEST(FuzzRetorno, EveryKeptInputEndsInAResultOrAMessage)
{
    QStringList arquivos;
    for (const char* pasta : {"/tests/boleto/retornos", "/fuzz/regressions/retorno_cobranca"}) {
        QDirIterator it(QStringLiteral(ROMANEIO_SOURCE_DIR) + QString::fromLatin1(pasta), QDir::Files);
        while (it.hasNext())
            arquivos << it.next();
    }
    int lidos = 0;
    for (const QString& arquivo : arquivos) {
        if (arquivo.endsWith(QLatin1String(".gitattributes")) || arquivo.endsWith(QLatin1String("README")))
            continue;
        EXPECT_EQ(fuzz_retorno::lerEntrada(boleto_test::bytes(arquivo)), QString()) << arquivo.toStdString();
        ++lidos;
    }
    EXPECT_GE(lidos, 5);

    // Cut and odd inputs: nothing, lone line ends, a header alone, a batch header missing.
    const QByteArray l240 = boleto_test::bytes(boleto_test::retorno("retorno104_240.ret"));
    for (const QByteArray& entrada :
         {QByteArray(), QByteArray("\r\n\r\n\r\n"), QByteArray("\r\r\r"), l240.left(242),
          l240.left(242) + l240.left(242) + l240.right(242), QByteArray(1000, '\0'), QByteArray("\xff\x81\x9d\r\n")})
        EXPECT_EQ(fuzz_retorno::lerEntrada(entrada), QString()) << entrada.toHex().toStdString();
}
