/* The traceability library as the tests see it: each call is appended to the file named by FAKE_SAFETRACE_LOG
   (address, user, password and message, separated by '|'); the answer is FAKE_SAFETRACE_FALHA's text when the
   message holds FAKE_SAFETRACE_PEDIDO, else "Recebido". */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char answer[512];

const char* envioXML(const char* url, const char* xml, const char* user, const char* password)
{
    const char* log = getenv("FAKE_SAFETRACE_LOG");
    const char* pedido = getenv("FAKE_SAFETRACE_PEDIDO");
    const char* falha = getenv("FAKE_SAFETRACE_FALHA");
    if (log) {
        FILE* f = fopen(log, "ab");
        if (f) {
            fprintf(f, "%s|%s|%s|%s", url, user, password, xml);
            fclose(f);
        }
    }
    if (pedido && falha && strstr(xml, pedido))
        snprintf(answer, sizeof answer, "%s", falha);
    else
        snprintf(answer, sizeof answer, "Recebido");
    return answer;
}
