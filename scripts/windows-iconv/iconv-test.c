/* Checks the iconv of iconv.h under Wine: scripts/windows-toolchain.sh runs it once after
 * building the statistics library and keeps nothing of a build where it fails. */
#include "iconv.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

static const struct {
    const char *what;
    const char *to;
    const char *from;
    const char *input;
    size_t room;       /* output bytes offered */
    int error;         /* 0, or the errno of a stop */
    const char *output; /* what was written up to the stop */
    size_t consumed;   /* input bytes taken */
} cases[] = {
    {"Cyrillic to Windows-1251", "WINDOWS-1251", "UTF-8", "\xd0\x90\xd1\x8f", 8, 0, "\xc0\xff", 4},
    {"Windows-1252 to UTF-8", "UTF-8", "WINDOWS-1252", "caf\xe9", 8, 0, "caf\xc3\xa9", 4},
    {"CP1251 by its other name", "UTF-8", "CP1251", "\xc0", 8, 0, "\xd0\x90", 1},
    {"full output stops before the character", "UTF-8", "WINDOWS-1251", "a\xc0", 2, E2BIG, "a", 1},
    {"a character the target lacks", "WINDOWS-1252", "UTF-8", "a\xd0\x90", 8, EILSEQ, "a", 1},
    {"not UTF-8", "WINDOWS-1252", "UTF-8", "a\xff", 8, EILSEQ, "a", 1},
    {"a character cut off at the end", "WINDOWS-1251", "UTF-8", "a\xd0", 8, EINVAL, "a", 1},
    {"four bytes of UTF-8 through two UTF-16 units", "UTF-8", "UTF-8", "\xf0\x9f\x98\x80", 8, 0,
     "\xf0\x9f\x98\x80", 4},
};

int main(void) {
    int failures = 0;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        char output[16] = {0};
        char *in = (char *)cases[i].input;
        char *out = output;
        size_t in_left = strlen(cases[i].input);
        size_t out_left = cases[i].room;
        iconv_t cd = iconv_open(cases[i].to, cases[i].from);
        size_t status = 0;
        int error = 0;
        if (cd == (iconv_t)-1) {
            printf("FAIL %s: iconv_open\n", cases[i].what);
            ++failures;
            continue;
        }
        errno = 0;
        status = iconv(cd, &in, &in_left, &out, &out_left);
        error = status == (size_t)-1 ? errno : 0;
        if (error != cases[i].error || strcmp(output, cases[i].output) != 0 ||
            (size_t)(in - cases[i].input) != cases[i].consumed) {
            printf("FAIL %s: errno %d, %u bytes taken\n", cases[i].what, error,
                   (unsigned)(in - cases[i].input));
            ++failures;
        }
        iconv_close(cd);
    }
    if (iconv_open("UTF-8", "NO-SUCH-ENCODING") != (iconv_t)-1 || errno != EINVAL) {
        printf("FAIL an unknown encoding opens\n");
        ++failures;
    }
    printf("%s\n", failures == 0 ? "iconv: all cases passed" : "iconv: failures");
    return failures == 0 ? 0 : 1;
}
