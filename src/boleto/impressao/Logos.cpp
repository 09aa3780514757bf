#include "boleto/impressao/Logos.h"

#include "boleto/Tipos.h"

#include <QHash>

// The resources live in a static library: their registration must be asked for by name.
static void registraLogos() { Q_INIT_RESOURCE(logos); }

namespace boleto {

QImage logoBanco(const QString& codigo)
{
    static const bool registrados = (registraLogos(), true);
    (void)registrados;
    static QHash<QString, QImage> carregados;
    auto it = carregados.constFind(codigo);
    if (it != carregados.cend())
        return it.value();
    QImage imagem(QStringLiteral(":/boleto/logos/%1.png").arg(codigo));
    if (imagem.isNull())
        raise(QStringLiteral("Logotipo do banco %1 não encontrado").arg(codigo));
    carregados.insert(codigo, imagem);
    return imagem;
}

} // namespace boleto
