#pragma once
// SQL shared by the traceability statements, as text to paste into a statement's literal.

// The customer CL takes part when a customer of its head-office group (CGC_MATRIZ, else CGC) is flagged.
#define SAFETRACE_GRUPO_PARTICIPA                                                                                      \
    "   AND EXISTS (SELECT 1 FROM TORVA_FIN.CLIENTE CL2\n"                                                             \
    "                WHERE (CL2.CGC_MATRIZ = NVL(CL.CGC_MATRIZ, CL.CGC)\n"                                             \
    "                       OR (CL2.CGC_MATRIZ IS NULL AND CL2.CGC = NVL(CL.CGC_MATRIZ, CL.CGC)))\n"                   \
    "                  AND NVL(CL2.ATIVO_SAFE_TRACE, 0) = 1)\n"
