#pragma once
// One input of the attachment fuzzing: a stored file name (up to the first NUL byte) and the file's
// contents (the rest), turned into the local copy the desktop opens. The local name must be one plain name
// that is no folder, and the copy must lie directly in its folder, hold the contents and be the owner's
// alone, unless the name is refused with the copy's own message (see Harness.h).
#include "Harness.h"

#include "manifests/AnexoArquivo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <exception>

namespace fuzz_anexo {

inline QString lerEntrada(const QByteArray& entrada)
{
    using namespace manifests::anexo;
    static QTemporaryDir pasta;
    const qsizetype nul = entrada.indexOf('\0');
    const QString nome = QString::fromUtf8(nul < 0 ? entrada : entrada.left(nul));
    const QByteArray conteudo = nul < 0 ? QByteArray() : entrada.mid(nul + 1);

    const QString local = nomeLocal(nome);
    if (local.isEmpty() || local == u"." || local == u".." || local.contains(u'/') || local.contains(u'\\'))
        return QStringLiteral("local name \"%1\" of \"%2\"").arg(local, nome);
    for (const QChar c : local)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("control character in the local name of \"%1\"").arg(nome);

    QString caminho;
    try {
        caminho = gravaCopiaLocal(pasta.path(), nome, conteudo);
    } catch (const std::exception& e) {
        static const QRegularExpression esperadas(
            QStringLiteral("^(?:O nome do anexo não é um nome de arquivo válido: .*"
                           "|Não foi possível gravar o arquivo .*)$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QString mensagem = QString::fromUtf8(e.what());
        return esperadas.match(mensagem).hasMatch() ? QString() : QStringLiteral("refused: ") + mensagem;
    }
    const QFileInfo copia(caminho);
    QString falha;
    if (copia.absolutePath() != QDir(pasta.path()).absolutePath() || copia.fileName() != local)
        falha = QStringLiteral("copy of \"%1\" at %2").arg(nome, caminho);
    else if (copia.permissions()
             & (QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther))
        falha = QStringLiteral("copy of \"%1\" is not the owner's alone").arg(nome);
    else if (QFile f(caminho); !f.open(QIODevice::ReadOnly) || f.readAll() != conteudo)
        falha = QStringLiteral("copy of \"%1\" does not hold the contents").arg(nome);
    (void)executavel(caminho);
    QFile::remove(caminho);
    return falha;
}

} // namespace fuzz_anexo
