/* A tiny shared library for the run-time loading tests: texts in, a text out, the answer owned by the library. */
#include <stdio.h>
#include <string.h>

static char answer[512];

const char* fake_join(const char* first, const char* second)
{
    snprintf(answer, sizeof answer, "%s|%s", first, second);
    return answer;
}

int fake_add(int a, int b) { return a + b; }
