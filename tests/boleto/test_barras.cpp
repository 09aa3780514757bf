// The interleaved 2 of 5 bars of a barcode, as elements and as an image that an independent decoder
// (zbarimg) reads back, and the digitable line.
#include "BoletoFixture.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace boleto;

namespace {

TgbCobCodBar barras(const char* codigo)
{
    TgbCobCodBar b;
    b.Codigo = QString::fromLatin1(codigo);
    return b;
}

bool escuro(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

} // namespace

TEST(Barras, PatternOfPairsWithStartAndStop)
{
    EXPECT_EQ(barras("12").PadraoBarras(), QStringLiteral("00001001000011100"));
    // An odd code gets the pattern of 0 in front: "1" is read as "01".
    EXPECT_EQ(barras("1").PadraoBarras(), QStringLiteral("00000100101001100"));
    EXPECT_EQ(barras("12A").PadraoBarras(), QStringLiteral("Erro"));
}

TEST(Barras, ImageOfANonDigitCodeHoldsOnlyTheText)
{
    const QImage img = barras("12A").Imagem();
    EXPECT_EQ(img.height(), 50);
    int escuros = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (escuro(img, x, y)) {
                ++escuros;
                EXPECT_LT(y, 25) << "a mark below the text at " << x << "," << y;
                EXPECT_LT(x, 60) << "a mark right of the text at " << x << "," << y;
            }
    EXPECT_GT(escuros, 10); // the text is there
    QImage texto(img.size(), img.format());
    texto.fill(Qt::white);
    QPainter p(&texto);
    p.setPen(Qt::black);
    p.drawText(texto.rect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Erro"));
    p.end();
    EXPECT_EQ(img, texto);
}

TEST(Barras, ImageIsReadBackByAnIndependentDecoder)
{
    const QString codigo = QStringLiteral("34198100700000123451571234567890123456789000");
    TgbCobCodBar b;
    b.Codigo = codigo;
    const QImage img = b.Imagem();
    ASSERT_EQ(img.size(), QSize(405, 50));
    // Start: narrow bar, narrow space, narrow bar, narrow space; every column spans the full height.
    EXPECT_TRUE(escuro(img, 0, 0));
    EXPECT_FALSE(escuro(img, 1, 0));
    EXPECT_TRUE(escuro(img, 2, 49));
    EXPECT_FALSE(escuro(img, 3, 49));
    for (int x = 0; x < img.width(); ++x)
        EXPECT_EQ(escuro(img, x, 0), escuro(img, x, 49)) << x;

    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg (zbar-tools) is missing: run scripts/install-deps.sh";
    // Scaled by a whole factor inside a white quiet zone, as a printed slip would be scanned.
    const int fator = 3;
    const int margem = 40;
    QImage pagina(img.width() * fator + 2 * margem, img.height() * fator + 2 * margem, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    QPainter p(&pagina);
    p.drawImage(QRect(margem, margem, img.width() * fator, img.height() * fator), img);
    p.end();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("barras.png"));
    ASSERT_TRUE(pagina.save(arquivo));

    QProcess zbar;
    zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), arquivo});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(zbar.exitCode(), 0) << zbar.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(zbar.readAllStandardOutput()).trimmed(), codigo);
}

// The digitable line: the three fields with their Modulo 10 digits, the check digit, factor and amount;
// a code that is not 44 digits is cut field by field as it stands, and one with a letter in a field is
// refused.
TEST(Barras, DigitableLineOfCodesOfEveryShape)
{
    const struct {
        const char* codigo;
        const char* linha;
    } casos[] = {
        {"34198100700000123451571234567890123456789000", "34191.57122 34567.890123 34567.890008 8 10070000012345"},
        {"00000000000000000000000000000000000000000000", "00000.00000 00000.000000 00000.000000 0 00000000000000"},
        {"99999999999999999999999999999999999999999999", "99999.99999 99999.999990 99999.999990 9 99999999999999"},
        {"10491000000000000000000000000000000000000001", "10490.00001 00000.000000 00000.000018 1 00000000000000"},
        {"1234", "12344. 0. 0.  "},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(barras(caso.codigo).LinhaDigitavel(), QString::fromLatin1(caso.linha)) << caso.codigo;
    EXPECT_THROW(barras("3419810070000012345157123456789012345678900A").LinhaDigitavel(), ConversionError);
}
