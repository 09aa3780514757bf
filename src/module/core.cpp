// The bridge between the C entry points and the module: an entry point runs its body here, and any error
// is kept as the last error text for the host (C callers cannot receive C++ exceptions).
#include "module/EntryCall.h"

#include "module/StartUp.h"

#include "frame/TF_Erro.h"
#include "platform/Abort.h"

#include <QByteArray>

namespace module {

namespace {
QByteArray g_lastError;
}

bool runEntryPoint(const std::function<void()>& body)
{
    g_lastError.clear();
    try {
        requireRunning();
        body();
        return true;
    } catch (const platform::Abort&) {
        return false;
    } catch (const std::exception& e) {
        g_lastError = TF_Erro::rawText(e).toUtf8();
    } catch (...) {
        g_lastError = "Erro desconhecido no módulo.";
    }
    return false;
}

const char* lastError() { return g_lastError.constData(); }

} // namespace module
