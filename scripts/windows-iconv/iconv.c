/* The iconv of iconv.h: one source character at a time through UTF-16, so that a full output
 * buffer, an invalid character and a character cut off at the end of the input each stop at
 * that character with the pointers left before it, as iconv does. */
#include "iconv.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

typedef struct {
    UINT from;
    UINT to;
} converter_t;

static int starts_with(const char *name, const char *prefix, const char **rest) {
    size_t length = strlen(prefix);
    if (_strnicmp(name, prefix, length) != 0)
        return 0;
    *rest = name + length;
    return 1;
}

static UINT number_or_zero(const char *digits) {
    char *end = NULL;
    unsigned long value = strtoul(digits, &end, 10);
    return (end != digits && *end == '\0' && value > 0 && value < 65536) ? (UINT)value : 0;
}

/* The code page of an encoding's name; 0 when Windows has none by that name. */
static UINT code_page(const char *name) {
    static const struct {
        const char *name;
        UINT page;
    } named[] = {{"UTF-8", CP_UTF8},     {"UTF8", CP_UTF8},        {"US-ASCII", 20127},
                 {"ASCII", 20127},       {"KOI8-R", 20866},        {"KOI8-U", 21866},
                 {"MACINTOSH", 10000},   {"MACROMAN", 10000},      {"SHIFT_JIS", 932},
                 {"SHIFT-JIS", 932},     {"GBK", 936},             {"GB2312", 936},
                 {"BIG5", 950},          {"EUC-KR", 51949},        {"EUC-JP", 20932},
                 {"LATIN1", 28591}};
    const char *rest = NULL;
    UINT page = 0;
    for (size_t i = 0; i < sizeof named / sizeof named[0]; ++i)
        if (_stricmp(name, named[i].name) == 0)
            page = named[i].page;
    if (page == 0 && (starts_with(name, "WINDOWS-", &rest) || starts_with(name, "CP-", &rest) ||
                      starts_with(name, "CP", &rest)))
        page = number_or_zero(rest);
    if (page == 0 && starts_with(name, "ISO-8859-", &rest)) {
        UINT part = number_or_zero(rest);
        page = (part >= 1 && part <= 15) ? 28590 + part : 0;
    }
    return (page != 0 && IsValidCodePage(page)) ? page : 0;
}

iconv_t iconv_open(const char *to_code, const char *from_code) {
    UINT to = code_page(to_code);
    UINT from = code_page(from_code);
    converter_t *converter = NULL;
    if (to == 0 || from == 0) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    converter = malloc(sizeof *converter);
    if (converter == NULL) {
        errno = ENOMEM;
        return (iconv_t)-1;
    }
    converter->from = from;
    converter->to = to;
    return converter;
}

int iconv_close(iconv_t cd) {
    free(cd);
    return 0;
}

/* How many bytes the character at the start of the input takes; 0 when it is not a
 * character's start in that encoding. */
static size_t character_length(UINT page, const unsigned char *input) {
    if (page == CP_UTF8) {
        if (input[0] < 0x80)
            return 1;
        if (input[0] >= 0xC2 && input[0] <= 0xDF)
            return 2;
        if (input[0] >= 0xE0 && input[0] <= 0xEF)
            return 3;
        if (input[0] >= 0xF0 && input[0] <= 0xF4)
            return 4;
        return 0;
    }
    return IsDBCSLeadByteEx(page, input[0]) ? 2 : 1;
}

size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft) {
    const converter_t *converter = cd;
    if (inbuf == NULL || *inbuf == NULL)
        return 0; /* no shift state to reset or write */
    while (*inbytesleft > 0) {
        const unsigned char *input = (const unsigned char *)*inbuf;
        size_t length = character_length(converter->from, input);
        WCHAR wide[2];
        char narrow[8];
        BOOL lossy = FALSE;
        int wide_length = 0;
        int narrow_length = 0;
        if (length == 0) {
            errno = EILSEQ;
            return (size_t)-1;
        }
        if (length > *inbytesleft) {
            errno = EINVAL;
            return (size_t)-1;
        }
        wide_length = MultiByteToWideChar(converter->from, MB_ERR_INVALID_CHARS, *inbuf,
                                          (int)length, wide, 2);
        if (wide_length > 0)
            narrow_length = WideCharToMultiByte(
                converter->to, converter->to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS, wide,
                wide_length, narrow, (int)sizeof narrow, NULL,
                converter->to == CP_UTF8 ? NULL : &lossy);
        if (narrow_length <= 0 || lossy) {
            errno = EILSEQ;
            return (size_t)-1;
        }
        if ((size_t)narrow_length > *outbytesleft) {
            errno = E2BIG;
            return (size_t)-1;
        }
        memcpy(*outbuf, narrow, (size_t)narrow_length);
        *outbuf += narrow_length;
        *outbytesleft -= (size_t)narrow_length;
        *inbuf += length;
        *inbytesleft -= length;
    }
    return 0;
}
