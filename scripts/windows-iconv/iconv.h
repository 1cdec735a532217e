/* A small iconv for MinGW, on the Win32 code-page conversions, for the statistics library's
 * Windows build (scripts/windows-toolchain.sh): MinGW-w64 has no iconv of its own. It knows
 * UTF-8 and the byte code pages Windows knows, by the names the library uses ("UTF-8",
 * "WINDOWS-1252", "CP1251", "ISO-8859-5", ...). Errors as iconv's: E2BIG, EILSEQ, EINVAL. */
#ifndef ORIN_WINDOWS_ICONV_H
#define ORIN_WINDOWS_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void *iconv_t;

iconv_t iconv_open(const char *to_code, const char *from_code);
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
