#pragma once
// The local copy of a manifest attachment: the folder it goes to, the name it gets there, and whether the
// desktop may open it.
#include <QByteArray>
#include <QString>
#include <QVariant>

namespace manifests::anexo {

// Each blank, double quote, percent sign, asterisk, comma, full stop, slash, colon, less-than and
// greater-than sign, question sign, backslash, vertical bar and control character as an underscore.
QString NomeArquivoValido(const QString& nome);

// The local name of a stored file name: the extension (from the last full stop on) is taken apart, its
// occurrences are removed from the name, both parts are made valid, and the extension goes back on.
// "relatório final.rev.pdf" gives "relatório_final_rev.pdf"; a name without extension keeps no dot.
QString nomeLocal(const QString& nomeArquivo);

// The attachments' temporary folder: the system's temporary folder followed by "QUILLORA/".
QString pastaTemporaria();

// Writes the contents under the local name of the stored name into the folder (created when missing, an
// existing file overwritten), readable and writable by the owner only; the path written. Throws when the
// file cannot be written or its path would lie outside the folder.
QString gravaCopiaLocal(const QString& pasta, const QString& nomeArquivo, const QByteArray& conteudo);

// Whether the desktop would run the file rather than show it: a launcher, a script or a program.
bool executavel(const QString& caminho);

// The BLOB limit of reading an attachment, in kilobytes: its size in megabytes (rounded) plus 5, times
// 1024; 4096 when the attachment is not found.
int limiteBlobKb(const QVariant& tamanhoMb);

} // namespace manifests::anexo
