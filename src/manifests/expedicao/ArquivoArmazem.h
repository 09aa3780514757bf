#pragma once
// The warehouse file of a manifest (what the export warehouse must load, one fixed-width line per item
// and reservation of the orders that ship from the warehouse) and its e-mail to the warehouse.
#include <QByteArray>
#include <QStringList>

#include <memory>
#include <stdexcept>

class QTemporaryDir;

namespace platform::data {
class Session;
}
namespace platform::net {
struct TEmail;
}

namespace manifests::armazem {

// A quantity or weight too large for the file's fixed widths.
class ForaDoLayout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's lines; a quantity or weight that does not fit its width raises ForaDoLayout.
QStringList linhasArquivoArmazem(platform::data::Session& session, double sequencialRomaneio);

// Writes the file, replacing path, and stores its bytes in the manifest (ARQUIVO_GERADO).
void salvarArquivoArmazem(platform::data::Session& session, double sequencialRomaneio, const QString& path);

// Fills the record from the company's mail settings, the user's address and the warehouse's, and writes
// the stored copy as the attachment into pasta; raises on an incomplete configuration or a file never saved.
bool PreencheDadosEmail(platform::net::TEmail& email, platform::data::Session& session, double sequencialRomaneio,
                        const QString& pasta);
// Writes the stored copy plus CR LF as "ROMANEIO<N>.TXT" in pasta; answers the path in anexo.
void GeraAnexoEmail(QString& anexo, const QByteArray& arquivoGerado, double sequencialRomaneio, const QString& pasta);
// Sends the warehouse e-mail of the manifest at once; raises on any failure.
void EnviaEmailArmazem(platform::data::Session& session, double sequencialRomaneio);

} // namespace manifests::armazem
