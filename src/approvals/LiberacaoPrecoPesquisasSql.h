#pragma once
// The entity searches of the price release screens: the columns each shows, and the clients reached through
// their links to representatives. Each search adds its own conditions and order.

#define PESQUISA_ENTIDADE_COLUNAS                                                                                      \
    "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\",\n"              \
    "       E.CPF_CNPJ \"CNPJ\"\n"

#define PESQUISA_CLIENTES_DOS_REPRESENTANTES                                                                           \
    PESQUISA_ENTIDADE_COLUNAS "  FROM TORVA_FIN.CLIENTE_REPRESENTANTE CR\n"                                            \
                              " INNER JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"              \
                              " INNER JOIN TORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
