#include "boleto/pix/PixItauHosts.h"

#include <QSettings>

#include <mutex>
#include <optional>

namespace boleto {

namespace {

std::mutex g_mutex;
std::optional<PixItauHosts> g_override;

} // namespace

PixItauHosts defaultPixItauHosts()
{
    PixItauHosts h;
    h.api = QStringLiteral("https://secure.api.itau");
    h.autorizacao = QStringLiteral("https://sts.itau.com.br");
    h.portal = QStringLiteral("https://devportal.itau.com.br");
    return h;
}

PixItauHosts pixItauHosts()
{
    {
        std::lock_guard lock(g_mutex);
        if (g_override)
            return *g_override;
    }
    PixItauHosts h = defaultPixItauHosts();
    QSettings settings;
    settings.beginGroup(QStringLiteral("PixItau"));
    h.api = settings.value(QStringLiteral("HostApi"), h.api).toString();
    h.autorizacao = settings.value(QStringLiteral("HostAutorizacao"), h.autorizacao).toString();
    h.portal = settings.value(QStringLiteral("HostPortal"), h.portal).toString();
    h.arquivoCA = settings.value(QStringLiteral("ArquivoCA"), h.arquivoCA).toString();
    return h;
}

void setPixItauHosts(const PixItauHosts& hosts)
{
    std::lock_guard lock(g_mutex);
    g_override = hosts;
}

void resetPixItauHosts()
{
    std::lock_guard lock(g_mutex);
    g_override.reset();
}

} // namespace boleto
