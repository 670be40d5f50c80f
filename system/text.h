// Fixed-length blank-padded texts. Two texts are equal when they are equal
// after their trailing blanks are removed; only the blank (code 32) counts as
// a blank, a tab is an ordinary character.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace quor {

// Length without trailing blanks.
inline std::size_t len_trim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return n;
}

inline std::string_view trim_right(std::string_view s) { return s.substr(0, len_trim(s)); }

// Equality with trailing blanks ignored (the shorter text counts as blank-padded).
inline bool text_eq(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

// Copy src into dst, cut to dst's length or padded with blanks.
inline void assign_text(std::span<char> dst, std::string_view src) {
    std::size_t n = std::min(dst.size(), src.size());
    if (n) std::memmove(dst.data(), src.data(), n);
    std::fill(dst.begin() + static_cast<std::ptrdiff_t>(n), dst.end(), ' ');
}

// src cut or blank-padded to n characters.
inline std::string padded(std::string_view src, std::size_t n) {
    std::string s(src.substr(0, std::min(n, src.size())));
    s.resize(n, ' ');
    return s;
}

// Letters A-Z become a-z up to the last non-blank character; every other byte stays.
inline void lcase(std::span<char> t) {
    std::size_t n = len_trim(std::string_view(t.data(), t.size()));
    for (std::size_t i = 0; i < n; ++i)
        if (t[i] >= 'A' && t[i] <= 'Z') t[i] = static_cast<char>(t[i] + 32);
}

// Letters a-z become A-Z in the first n characters.
inline void low2up(std::span<char> t, std::size_t n) {
    n = std::min(n, t.size());
    for (std::size_t i = 0; i < n; ++i)
        if (t[i] >= 'a' && t[i] <= 'z') t[i] = static_cast<char>(t[i] - 32);
}

// Remove leading blanks by shifting left and padding with blanks at the end.
// An all-blank or empty text is left as it is.
inline void ltrim(std::span<char> t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i == 0 || i == t.size()) return;
    std::memmove(t.data(), t.data() + i, t.size() - i);
    std::fill(t.end() - static_cast<std::ptrdiff_t>(i), t.end(), ' ');
}

// A fixed-length text of N characters, blank-filled by default.
template <std::size_t N>
struct FixedText {
    std::array<char, N> c;
    FixedText() { c.fill(' '); }
    FixedText(std::string_view s) { assign(s); }  // NOLINT: cut or padded, as an assignment does
    FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    void assign(std::string_view s) { assign_text(std::span<char>(c.data(), N), s); }
    std::string_view view() const { return std::string_view(c.data(), N); }
    operator std::string_view() const { return view(); }  // NOLINT
    std::string_view trimmed() const { return trim_right(view()); }
    std::span<char> span() { return std::span<char>(c.data(), N); }
    char* data() { return c.data(); }
    const char* data() const { return c.data(); }
    static constexpr std::size_t size() { return N; }
    bool blank() const { return len_trim(view()) == 0; }
    friend bool operator==(const FixedText& a, std::string_view b) { return text_eq(a.view(), b); }
};

}  // namespace quor
