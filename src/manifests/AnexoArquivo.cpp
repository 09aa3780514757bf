/*
 * Writes attachments to local files under valid names, tells whether a file is one a desktop would
 * run, and works out a blob limit. gravaCopiaLocal gets the name from nomeLocal, which cleans both
 * halves with NomeArquivoValido, and returns the path written. executavel needs a file already on
 * disk to judge its contents. Failures to write are thrown as exceptions.
 */
#include "manifests/AnexoArquivo.h"

#include "platform/data/WholeNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace manifests::anexo {

namespace {

// Dot and slash are in the set, so a cleaned text cannot hold a step such as "..".
const QString kInvalidos = QStringLiteral(" \"%*,./:<>?\\|");

// What desktops run instead of showing, by type and by name.
const char* const kTiposExecutaveis[] = {
    "application/x-executable",   "application/x-pie-executable",
    "application/x-sharedlib",    "application/x-desktop",
    "application/x-shellscript",  "application/x-ms-dos-executable",
    "application/x-msdownload",   "application/x-msi",
    "application/x-java-archive", "application/vnd.microsoft.portable-executable",
};
// Lower case and without dot, as executavel compares them with the lowered suffix.
const char* const kExtensoesExecutaveis[] = {
    "desktop", "sh",  "bash", "csh", "ksh", "zsh", "run", "bin", "appimage", "exe", "com", "bat", "cmd",
    "msi",     "jar", "py",   "pl",  "rb",  "ps1", "vbs", "js",  "scr",      "out", "elf", "so",
};

[[noreturn]] void falha(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

} // namespace

// Replaces one for one: "nota 1/2.pdf" becomes "nota_1_2_pdf".
QString NomeArquivoValido(const QString& nome)
{
    QString out = nome;
    for (QChar& c : out)
        if (kInvalidos.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return out;
}

// Splits at the last dot, so "laudo.v2.pdf" becomes "laudo_v2.pdf". The name ".." shrinks to "."
// and ends as "_".
QString nomeLocal(const QString& nomeArquivo)
{
    const qsizetype ponto = nomeArquivo.lastIndexOf(QLatin1Char('.'));
    const QString extensao = ponto < 0 ? QString() : nomeArquivo.mid(ponto);
    QString nome = nomeArquivo;
    if (!extensao.isEmpty())
        nome.remove(extensao);
    // The extension is made valid too (it may hold a path); its dot stays.
    QString local = NomeArquivoValido(nome);
    if (!extensao.isEmpty())
        local += QLatin1Char('.') + NomeArquivoValido(extensao.mid(1));
    // Never the folder itself.
    if (local.isEmpty() || local == u".")
        local = QStringLiteral("_");
    return local;
}

QString pastaTemporaria() { return QDir::tempPath() + QStringLiteral("/QUILLORA/"); }

QString gravaCopiaLocal(const QString& pasta, const QString& nomeArquivo, const QByteArray& conteudo)
{
    const QString raiz = QDir::cleanPath(QDir(pasta).absolutePath());
    const QString caminho = QDir::cleanPath(raiz + QLatin1Char('/') + nomeLocal(nomeArquivo));
    // Checked before the disk is touched: the file must lie directly in the folder.
    if (!caminho.startsWith(raiz + QLatin1Char('/')) || QFileInfo(caminho).path() != raiz)
        falha(QStringLiteral("O nome do anexo não é um nome de arquivo válido: %1").arg(nomeArquivo));
    if (!QDir().mkpath(raiz))
        falha(QStringLiteral("Não foi possível criar a pasta %1").arg(raiz));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    // A stored file is data: it never gets an execute bit, also when an earlier copy had one.
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (arquivo.write(conteudo) != conteudo.size() || !arquivo.flush())
        falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    return caminho;
}

// Tries the suffix, then the first bytes, then the MIME type. A file that cannot be opened skips
// the second test.
bool executavel(const QString& caminho)
{
    const QFileInfo info(caminho);
    const QString extensao = info.suffix().toLower();
    for (const char* e : kExtensoesExecutaveis)
        if (extensao == QLatin1String(e))
            return true;
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::ReadOnly)) {
        const QByteArray inicio = arquivo.read(4096);
        // Catches scripts and programs under a harmless suffix. The ELF literal is split because
        // the E would otherwise be read as part of the hex escape.
        if (inicio.startsWith("#!")
            || inicio.startsWith("\x7f"
                                 "ELF")
            || inicio.startsWith("MZ") || inicio.contains("[Desktop Entry]"))
            return true;
    }
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info);
    for (const char* t : kTiposExecutaveis)
        if (tipo.inherits(QLatin1String(t)))
            return true;
    return false;
}

// Rounds the megabytes, adds 5 and converts to KB: 2.4 gives 2 + 5 = 7, so 7168. An invalid
// variant gives 4096; a valid one without a number counts as 0 and gives 5120.
int limiteBlobKb(const QVariant& tamanhoMb)
{
    if (!tamanhoMb.isValid())
        return 4096;
    return platform::data::wholeNumber<int>((std::round(tamanhoMb.toDouble()) + 5) * 1024, QStringLiteral("TAMANHO"));
}

} // namespace manifests::anexo
