// Integers in the game's text files (screen.txt and the records), read the
// way "%d" reads them but in constant memory however many digits there are:
// whitespace skipped, a sign, then digits, the character after them put back
// unread. Past the 32-bit range a value saturates. A source that reads only
// part of its file says when its end cut a number in two (CutsNumber): such
// a number is not read at all, so it takes its default rather than its
// first digits.
#pragma once

#include <cstdint>
#include <cstdio>

// Whitespace as isspace has it in the C locale.
inline bool IsTextSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsTextDigit(int c) { return c >= '0' && c <= '9'; }

// From a source of characters: int Next() (EOF at the end) and
// PutBack(c) of the last one. 1 with *value set, 0 when no number is there.
template <typename Source>
int ParseTextInt(Source& source, int32_t* value) {
    int c = source.Next();
    while (IsTextSpace(c)) c = source.Next();
    int negative = 0;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = source.Next();
    }
    if (!IsTextDigit(c)) {
        if (c != EOF) source.PutBack(c);
        return 0;
    }
    int64_t magnitude = 0;
    while (IsTextDigit(c)) {
        if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (c - '0');
        c = source.Next();
    }
    if constexpr (requires { source.CutsNumber(); }) {
        if (c == EOF && source.CutsNumber()) return 0;
    }
    if (c != EOF) source.PutBack(c);
    int64_t result = negative ? -magnitude : magnitude;
    if (result > INT32_MAX) result = INT32_MAX;
    if (result < INT32_MIN) result = INT32_MIN;
    *value = static_cast<int32_t>(result);
    return 1;
}

// The characters of a short text file (screen.txt, config.dat, score.dat)
// up to a limit, as a source for ParseTextInt: nothing past the limit is
// read, so a file of a billion digits or blanks costs no more than one of a
// few values.
struct LimitedText {
    std::FILE* file;
    long left;
    int Next() {
        if (left <= 0) return EOF;
        --left;
        return std::getc(file);
    }
    void PutBack(int c) {
        if (c == EOF) return;
        std::ungetc(c, file);
        ++left;
    }
    // At the limit, whether the number just read goes on past it: only the
    // one character after the limit is looked at. A number that ends at the
    // limit, with the file's end or a blank after it, is whole.
    bool CutsNumber() {
        if (left > 0) return false;
        const int next = std::getc(file);
        if (next == EOF) return false;
        std::ungetc(next, file);
        return IsTextDigit(next);
    }
};
