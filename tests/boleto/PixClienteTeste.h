/*
 * Sets up a PIX client with a fixed receiver, key and credentials and the client certificate files
 * of a loopback bank, so a test chooses just the environment. The bank must be built first, since
 * its constructor writes those files.
 */
#pragma once
// A location client with the bank 341 PSP, set up for the loopback bank in one environment.
#include "BancoPixLoopback.h"
#include "boleto/pix/PixCDLoc.h"
#include "boleto/pix/PixCDPSPItau.h"

namespace boleto_test {

// Contains "&", "+" and a blank, which change meaning in a form body unless they are escaped.
inline const QString kSegredo = QStringLiteral("s3gr&do+x y");
inline const QString kChaveAleatoria = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");

struct PixClienteTeste {
    boleto::TPixCDLoc pixCD;
    boleto::TPixCDPSPItau psp;

    PixClienteTeste(const BancoPixLoopback& banco, boleto::TACBrPixCDAmbienteLoc ambiente)
    {
        pixCD.Recebedor.setNome(QStringLiteral("Frigorífico Teste"));
        pixCD.Recebedor.setCidade(QStringLiteral("Campinas"));
        pixCD.Recebedor.setUF(QStringLiteral("SP"));
        pixCD.Ambiente = ambiente;
        psp.Name = QStringLiteral("PSPItau");
        pixCD.setPSP(&psp);
        psp.setChavePIX(kChaveAleatoria);
        psp.setClientID(QStringLiteral("cliente-id"));
        psp.setClientSecret(kSegredo);
        psp.setArquivoCertificado(banco.arquivoCertificadoCliente);
        psp.setArquivoChavePrivada(banco.arquivoChaveCliente);
    }
};

} // namespace boleto_test
