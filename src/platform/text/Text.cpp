#include "platform/text/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/RuntimeError.h"

namespace platform::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Bytes 0x80..0xFF of Windows-1256 (the full 1998 table: every byte is defined);
// bytes 0x00..0x7F are ASCII.
constexpr std::array<char16_t, 128> kCp1256High = {
    // 0x80
    0x20AC,
    0x067E,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0679,
    0x2039,
    0x0152,
    0x0686,
    0x0698,
    0x0688,
    // 0x90
    0x06AF,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x06A9,
    0x2122,
    0x0691,
    0x203A,
    0x0153,
    0x200C,
    0x200D,
    0x06BA,
    // 0xA0
    0x00A0,
    0x060C,
    0x00A2,
    0x00A3,
    0x00A4,
    0x00A5,
    0x00A6,
    0x00A7,
    0x00A8,
    0x00A9,
    0x06BE,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x00AF,
    // 0xB0
    0x00B0,
    0x00B1,
    0x00B2,
    0x00B3,
    0x00B4,
    0x00B5,
    0x00B6,
    0x00B7,
    0x00B8,
    0x00B9,
    0x061B,
    0x00BB,
    0x00BC,
    0x00BD,
    0x00BE,
    0x061F,
    // 0xC0
    0x06C1,
    0x0621,
    0x0622,
    0x0623,
    0x0624,
    0x0625,
    0x0626,
    0x0627,
    0x0628,
    0x0629,
    0x062A,
    0x062B,
    0x062C,
    0x062D,
    0x062E,
    0x062F,
    // 0xD0
    0x0630,
    0x0631,
    0x0632,
    0x0633,
    0x0634,
    0x0635,
    0x0636,
    0x00D7,
    0x0637,
    0x0638,
    0x0639,
    0x063A,
    0x0640,
    0x0641,
    0x0642,
    0x0643,
    // 0xE0
    0x00E0,
    0x0644,
    0x00E2,
    0x0645,
    0x0646,
    0x0647,
    0x0648,
    0x00E7,
    0x00E8,
    0x00E9,
    0x00EA,
    0x00EB,
    0x0649,
    0x064A,
    0x00EE,
    0x00EF,
    // 0xF0
    0x064B,
    0x064C,
    0x064D,
    0x064E,
    0x00F4,
    0x064F,
    0x0650,
    0x00F7,
    0x0651,
    0x00F9,
    0x0652,
    0x00FB,
    0x00FC,
    0x200E,
    0x200F,
    0x06D2,
};

struct ReverseEntry {
    char32_t unicode;
    unsigned char code;
};

const std::array<ReverseEntry, 128>& reverseTable() {
    static const std::array<ReverseEntry, 128> table = [] {
        std::array<ReverseEntry, 128> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = {kCp1256High[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(t.begin(), t.end(),
                  [](const ReverseEntry& a, const ReverseEntry& b) { return a.unicode < b.unicode; });
        return t;
    }();
    return table;
}

// One character at s[i]. A byte that does not start a well-formed sequence (cut, overlong,
// surrogate, beyond U+10FFFF) is one U+FFFD of its own, so every byte is used exactly once.
char32_t decodeAt(std::string_view s, std::size_t i, std::size_t& used) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    used = 1;
    if (b0 < 0x80) return b0;
    std::size_t more;
    char32_t cp;
    char32_t smallest;
    if ((b0 & 0xE0) == 0xC0) {
        more = 1;
        cp = b0 & 0x1F;
        smallest = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        more = 2;
        cp = b0 & 0x0F;
        smallest = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        more = 3;
        cp = b0 & 0x07;
        smallest = 0x10000;
    } else {
        return kReplacement;
    }
    if (s.size() - i <= more) return kReplacement;
    for (std::size_t k = 1; k <= more; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    used = more + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Byte range of characters [from, to); the original bytes are kept, invalid ones included.
std::string_view charRange(std::string_view s, std::int64_t from, std::int64_t to) {
    from = std::max<std::int64_t>(from, 0);
    if (to <= from) return {};
    std::size_t pos = 0;
    std::int64_t index = 0;
    std::size_t used = 0;
    while (pos < s.size() && index < from) {
        decodeAt(s, pos, used);
        pos += used;
        ++index;
    }
    const std::size_t begin = pos;
    while (pos < s.size() && index < to) {
        decodeAt(s, pos, used);
        pos += used;
        ++index;
    }
    return s.substr(begin, pos - begin);
}

// ---- numbers ----

bool isDigit(int c) { return c >= '0' && c <= '9'; }

enum class Scan { NoNumber, Ok, Overflow };

// Reads characters one at a time; Val skips blanks, tabs and line feeds anywhere.
class Cursor {
public:
    Cursor(std::string_view s, bool skipBlanks) : s_(s), skipBlanks_(skipBlanks) {}
    int peek() {
        if (skipBlanks_)
            while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n')) ++i_;
        return i_ < s_.size() ? static_cast<unsigned char>(s_[i_]) : -1;
    }
    void next() { ++i_; }
    std::size_t pos() const { return i_; }
    void seek(std::size_t p) { i_ = p; }
    bool atEnd() { return peek() < 0; }

private:
    std::string_view s_;
    std::size_t i_ = 0;
    bool skipBlanks_;
};

// Value of `digits` (no point) times 10^scale, correctly rounded.
Scan decimalValue(bool negative, std::string_view digits, std::int64_t scale, double& out) {
    const auto first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        out = 0.0;
        return Scan::Ok;
    }
    digits.remove_prefix(first);
    const std::int64_t magnitude = scale + static_cast<std::int64_t>(digits.size()) - 1;
    if (magnitude > 400) {
        out = negative ? -HUGE_VAL : HUGE_VAL;
        return Scan::Overflow;
    }
    if (magnitude < -400) {
        out = 0.0;
        return Scan::Ok;
    }
    std::string text(digits);
    text += 'e';
    text += std::to_string(scale);
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) {
            out = negative ? -HUGE_VAL : HUGE_VAL;
            return Scan::Overflow;
        }
        v = 0.0;
    }
    out = (negative && v != 0.0) ? -v : v;
    return Scan::Ok;
}

// Sign, digits, one point, optional E/D exponent. Leaves the cursor after the number; an
// exponent letter without digits is not part of it.
Scan scanDecimal(Cursor& c, double& out) {
    bool negative = false;
    if (c.peek() == '+' || c.peek() == '-') {
        negative = c.peek() == '-';
        c.next();
    }
    std::string digits;
    std::int64_t fraction = 0;
    bool point = false;
    for (;;) {
        const int ch = c.peek();
        if (isDigit(ch)) {
            digits += static_cast<char>(ch);
            if (point) ++fraction;
            c.next();
        } else if (ch == '.' && !point) {
            point = true;
            c.next();
        } else {
            break;
        }
    }
    if (digits.empty()) return Scan::NoNumber;

    std::int64_t exponent = 0;
    const std::size_t beforeExponent = c.pos();
    const int e = c.peek();
    if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
        c.next();
        bool expNegative = false;
        if (c.peek() == '+' || c.peek() == '-') {
            expNegative = c.peek() == '-';
            c.next();
        }
        bool any = false;
        while (isDigit(c.peek())) {
            any = true;
            // Saturate: far beyond any double, and no overflow of the counter.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (c.peek() - '0');
            c.next();
        }
        if (any) {
            if (expNegative) exponent = -exponent;
        } else {
            exponent = 0;
            c.seek(beforeExponent);
        }
    }
    return decimalValue(negative, digits, exponent - fraction, out);
}

// &H and &O numbers: up to 16 bits read as Integer, up to 32 bits as Long (so &HFFFF is -1).
double radixValue(Cursor& c, int radix) {
    std::uint64_t value = 0;
    double big = 0.0;
    bool isBig = false;
    for (;;) {
        const int ch = c.peek();
        int d;
        if (isDigit(ch))
            d = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            d = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f')
            d = ch - 'a' + 10;
        else
            break;
        if (d >= radix) break;
        c.next();
        if (isBig) {
            big = big * radix + d;
        } else {
            value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
            if (value > 0xFFFFFFFFull) {
                isBig = true;
                big = static_cast<double>(value);
            }
        }
    }
    if (isBig) return big;
    if (value <= 0xFFFF) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// 15 significant digits of |v| (v finite, not 0): v = d0.d1...d14 * 10^exponent.
struct Digits15 {
    std::string digits;
    int exponent = 0;
};

Digits15 digits15(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string_view t(buf, static_cast<std::size_t>(res.ptr - buf));
    Digits15 d;
    d.digits.reserve(15);
    d.digits += t[0];
    const auto e = t.find('e');
    d.digits.append(t.substr(2, e - 2));
    std::size_t p = e + 1;
    bool negative = false;
    if (t[p] == '+' || t[p] == '-') {
        negative = t[p] == '-';
        ++p;
    }
    std::from_chars(t.data() + p, t.data() + t.size(), d.exponent);
    if (negative) d.exponent = -d.exponent;
    return d;
}

double roundDecimal(double v, int decimals, bool halfEven) {
    if (decimals < 0) throw RuntimeError("Invalid procedure call or argument");
    if (!std::isfinite(v)) return v;
    if (v == 0.0) return 0.0;
    const bool negative = v < 0;
    Digits15 d = digits15(v);
    const std::int64_t keep = static_cast<std::int64_t>(d.exponent) + decimals + 1;
    std::string kept;
    std::int64_t exponent = d.exponent;
    if (keep >= 15) {
        kept = d.digits;
    } else if (keep >= 0) {
        kept = d.digits.substr(0, static_cast<std::size_t>(keep));
        const char r = d.digits[static_cast<std::size_t>(keep)];
        const bool restNonZero =
            d.digits.find_first_not_of('0', static_cast<std::size_t>(keep) + 1) != std::string::npos;
        bool up;
        if (halfEven) {
            const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
            up = r > '5' || (r == '5' && (restNonZero || lastOdd));
        } else {
            up = r >= '5';
        }
        if (up) {
            std::size_t i = kept.size();
            while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
            if (i == 0) {
                kept.insert(kept.begin(), '1');
                ++exponent;
            } else {
                ++kept[i - 1];
            }
        }
    }
    if (kept.empty()) return 0.0;
    double out = 0.0;
    const auto scale = exponent - static_cast<std::int64_t>(kept.size()) + 1;
    if (decimalValue(negative, kept, scale, out) == Scan::Overflow) return v;
    return out;
}

}  // namespace

// ---- code page 1256 ----

char32_t foldForCodePage(char32_t c) {
    if (c == U'\u06CC') return U'\u064A';
    if (c >= U'\u06F0' && c <= U'\u06F9') return U'0' + (c - U'\u06F0');
    if (c >= U'\u0660' && c <= U'\u0669') return U'0' + (c - U'\u0660');
    if (c == U'\u066B') return U'.';
    return c;
}

int toCp1256(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    const auto& table = reverseTable();
    const auto it = std::lower_bound(table.begin(), table.end(), c,
                                     [](const ReverseEntry& e, char32_t u) { return e.unicode < u; });
    if (it != table.end() && it->unicode == c) return it->code;
    return '?';
}

char32_t fromCp1256(int code) {
    if (code < 0 || code > 255) return kReplacement;
    if (code < 0x80) return static_cast<char32_t>(code);
    return kCp1256High[static_cast<std::size_t>(code - 0x80)];
}

namespace {
// Where the run of ASCII bytes from `i` ends: eight bytes are looked at a time.
std::size_t asciiEnd(std::string_view s, std::size_t i) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    for (std::uint64_t eight = 0; i + 8 <= s.size(); i += 8) {
        std::memcpy(&eight, s.data() + i, 8);
        if ((eight & kHighBits) != 0) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}
}  // namespace

std::string utf8ToCp1256(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t used = 0;
    for (std::size_t i = 0; i < utf8.size(); i += used) {
        // ASCII is its own code in the code page: a run of it is copied whole (a log line is
        // mostly figures and blanks).
        const std::size_t ascii = asciiEnd(utf8, i);
        if (ascii > i) {
            out.append(utf8.substr(i, ascii - i));
            used = ascii - i;
            continue;
        }
        out += static_cast<char>(toCp1256(decodeAt(utf8, i, used)));
    }
    return out;
}

std::string cp1256ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char b : bytes) appendUtf8(out, fromCp1256(static_cast<unsigned char>(b)));
    return out;
}

// ---- characters ----

std::u32string toU32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t used = 0;
    for (std::size_t i = 0; i < utf8.size(); i += used) out += decodeAt(utf8, i, used);
    return out;
}

std::string fromU32(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char32_t c : s) appendUtf8(out, c);
    return out;
}

std::string fromCodePoint(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

int len(std::string_view utf8) {
    int n = 0;
    std::size_t used = 0;
    for (std::size_t i = 0; i < utf8.size(); i += used) {
        // A run of ASCII is a character a byte.
        if (const std::size_t ascii = asciiEnd(utf8, i); ascii > i) {
            used = ascii - i;
            n += static_cast<int>(used);
            continue;
        }
        decodeAt(utf8, i, used);
        ++n;
    }
    return n;
}

std::string sub(std::string_view utf8, int start, int count) {
    const std::int64_t to =
        count < 0 ? std::numeric_limits<std::int64_t>::max() : std::int64_t{start} + count;
    return std::string(charRange(utf8, start, to));
}

std::string left(std::string_view utf8, int count) {
    if (count <= 0) return {};
    return sub(utf8, 0, count);
}

std::string right(std::string_view utf8, int count) {
    if (count <= 0) return {};
    const int n = len(utf8);
    return sub(utf8, std::max(n - count, 0));
}

std::string mid(std::string_view utf8, int start1, int count) {
    const std::int64_t from = std::int64_t{start1} - 1;
    const std::int64_t to = count < 0 ? std::numeric_limits<std::int64_t>::max() : from + count;
    return std::string(charRange(utf8, from, to));
}

std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

std::string ltrim(std::string_view s) {
    const auto p = s.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(p));
}

std::string rtrim(std::string_view s) {
    const auto p = s.find_last_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(0, p + 1));
}

std::string padRight(std::string_view s, int width) {
    std::string out(s);
    const int n = len(s);
    if (n < width) out.append(static_cast<std::size_t>(width - n), ' ');
    return out;
}

std::string padLeft(std::string_view s, int width, char fill) {
    const int n = len(s);
    std::string out;
    if (n < width) out.assign(static_cast<std::size_t>(width - n), fill);
    out += s;
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// ---- numbers ----

double val(std::string_view s) {
    Cursor c(s, true);
    if (c.peek() == '&') {
        c.next();
        const int p = c.peek();
        if (p == 'H' || p == 'h') {
            c.next();
            return radixValue(c, 16);
        }
        if (p == 'O' || p == 'o') {
            c.next();
            return radixValue(c, 8);
        }
        return 0.0;
    }
    double v = 0.0;
    // An overflowing exponent leaves v infinite: Val itself never fails.
    if (scanDecimal(c, v) == Scan::NoNumber) return 0.0;
    return v;
}

namespace {
Scan strictNumber(std::string_view s, double& out) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return Scan::NoNumber;
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    Cursor c(s, false);
    const Scan r = scanDecimal(c, out);
    if (r == Scan::NoNumber || !c.atEnd()) return Scan::NoNumber;
    return r;
}
}  // namespace

std::optional<double> toNumber(std::string_view s) {
    double v = 0.0;
    if (strictNumber(s, v) != Scan::Ok) return std::nullopt;
    return v;
}

double cdbl(std::string_view s) {
    double v = 0.0;
    switch (strictNumber(s, v)) {
        case Scan::Ok:
            return v;
        case Scan::Overflow:
            throw RuntimeError("Overflow");
        case Scan::NoNumber:
            break;
    }
    throw RuntimeError("Type mismatch");
}

bool isNumeric(std::string_view s) { return toNumber(s).has_value(); }

std::string str(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0.0) return "0";
    Digits15 d = digits15(v);
    std::string& digits = d.digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string out;
    if (v < 0) out += '-';
    if (d.exponent >= 0) {
        const auto whole = static_cast<std::size_t>(d.exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += digits;
    }
    return out;
}

double roundHalfEven(double v, int decimals) { return roundDecimal(v, decimals, true); }

double roundHalfUp(double v, int decimals) { return roundDecimal(v, decimals, false); }

int16_t cint(double v) {
    const double r = roundHalfEven(v, 0);
    if (!(r >= -32768.0 && r <= 32767.0)) throw RuntimeError("Overflow");
    return static_cast<int16_t>(r);
}

int32_t clng(double v) {
    const double r = roundHalfEven(v, 0);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw RuntimeError("Overflow");
    return static_cast<int32_t>(r);
}

std::optional<long long> wholePart(double v) {
    constexpr double kLimit = 1e18;
    if (!(v >= -kLimit && v <= kLimit)) return std::nullopt;
    return static_cast<long long>(v);
}

long long wholePartOrOverflow(double v) {
    if (auto w = wholePart(v)) return *w;
    throw RuntimeError("Overflow");
}

}  // namespace platform::text
