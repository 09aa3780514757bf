#pragma once
// The link between a PIX client and the PSP that talks to the bank for it. The PSP holds one for its whole
// life; a client that takes the PSP holds the same one and writes itself in. The side that goes away, or
// links elsewhere, clears its end, so neither side ever reaches the other past its life.
namespace boleto {

class TPixCDLoc;
class TPixCDPSP;

struct PixVinculo {
    TPixCDLoc* cliente = nullptr;
    TPixCDPSP* psp = nullptr;
};

} // namespace boleto
