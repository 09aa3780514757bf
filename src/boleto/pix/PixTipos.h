#pragma once
// The enumerations the PIX client and its charge routines share, with the texts the PIX API uses.
#include <QString>

#include <optional>

namespace boleto {

enum TACBrPixCDAmbienteLoc { ambTeste, ambProducao, ambPreProducao };

enum TACBrPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

enum TACBrPIXStatusCobranca {
    stcNENHUM,
    stcATIVA,
    stcCONCLUIDA,
    stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
    stcREMOVIDA_PELO_PSP,
};
// "ATIVA" ...; "" for stcNENHUM.
QString StatusCobrancaToString(TACBrPIXStatusCobranca status);
// An unknown text is stcNENHUM.
TACBrPIXStatusCobranca StringToStatusCobranca(const QString& text);

enum TACBrPIXTipoCobranca { tcoNenhuma, tcoCob, tcoCobV };
QString TipoCobrancaToString(TACBrPIXTipoCobranca tipo);
TACBrPIXTipoCobranca StringToTipoCobranca(const QString& text);

enum TACBrPSPScope {
    scCobWrite,
    scCobRead,
    scCobVWrite,
    scCobVRead,
    scLoteCobVWrite,
    scLoteCobVRead,
    scPixWrite,
    scPixRead,
    scWebhookWrite,
    scWebhookRead,
    scPayloadLocationWrite,
    scPayloadLocationRead,
};
using TACBrPSPScopes = unsigned; // one bit per scope
constexpr TACBrPSPScopes scopeBit(TACBrPSPScope scope) { return 1u << unsigned(scope); }

enum TACBrPIXAPIVersion { ver262 };

// What the PSP may ask its owner for when it has none of its own.
enum TACBrOpenSSLCredential { crePrivKey };

} // namespace boleto
