/*
 * Holds the bank's host addresses and CA bundle path for the whole process in one settings
 * override. The public functions read, replace or reset that single object, and callers receive
 * copies.
 */
#include "boleto/pix/PixItauHosts.h"

#include "platform/SettingsOverride.h"

namespace boleto {

namespace {

// A function-local static is built on first use, which avoids depending on the initialisation
// order of other globals.
platform::SettingsOverride<PixItauHosts>& hosts()
{
    static platform::SettingsOverride<PixItauHosts> hosts(
        QStringLiteral("PixItau"), defaultPixItauHosts, [](const QSettings& settings, PixItauHosts& h) {
            // The current value is passed as the fallback, so a key absent from the settings keeps
            // what was there.
            h.api = settings.value(QStringLiteral("HostApi"), h.api).toString();
            h.autorizacao = settings.value(QStringLiteral("HostAutorizacao"), h.autorizacao).toString();
            h.portal = settings.value(QStringLiteral("HostPortal"), h.portal).toString();
            h.arquivoCA = settings.value(QStringLiteral("ArquivoCA"), h.arquivoCA).toString();
        });
    return hosts;
}

} // namespace

PixItauHosts defaultPixItauHosts()
{
    PixItauHosts h;
    h.api = QStringLiteral("https://secure.api.itau");
    h.autorizacao = QStringLiteral("https://sts.itau.com.br");
    h.portal = QStringLiteral("https://devportal.itau.com.br");
    return h;
}

PixItauHosts pixItauHosts() { return hosts().current(); }

void setPixItauHosts(const PixItauHosts& h) { hosts().set(h); }

void resetPixItauHosts() { hosts().reset(); }

} // namespace boleto
