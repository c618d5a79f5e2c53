// The counter's integer text.
#include "IntegerText.h"

namespace kisera {

namespace {

// Gives -1 for a character that is no hexadecimal digit, which makes parseHex refuse the whole
// text.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> parseHex(std::string_view digits)
{
    constexpr int MaxSignificant = 8;
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        // Leading zeros are not counted: "$0000000001" has ten digits but one significant one, and
        // gives 1.
        if (significant > 0 || d != 0)
            ++significant;
        // Tested before the shift below, since a ninth significant digit would push the first one
        // out of the 32 bits.
        if (significant > MaxSignificant)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

// The magnitude, up to 2^31, so that both ends of the signed range fit.
std::optional<std::int64_t> parseDecimal(std::string_view digits)
{
    constexpr std::int64_t Limit = std::int64_t{1} << 31;
    if (digits.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after each digit keeps the value small enough that no length of input can
        // overflow the 64-bit arithmetic.
        if (value > Limit)
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> IntegerText::parse(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::string_view rest = text.substr(i);

    std::size_t markerLength = 0;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        markerLength = 1;
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        markerLength = 2;

    // A marker with nothing after it, such as "$", reaches parseHex as empty digits and is
    // refused.
    if (markerLength > 0) {
        const auto pattern = parseHex(rest.substr(markerLength));
        if (!pattern)
            return std::nullopt;
        // The negation wraps in unsigned arithmetic: "-$1" becomes the pattern FFFFFFFF, which
        // reads as -1, just as "$FFFFFFFF" does.
        const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
        return static_cast<std::int32_t>(bits);
    }

    // A second sign or a trailing space is still in the rest, so it fails here as a non-digit.
    const auto magnitude = parseDecimal(rest);
    if (!magnitude)
        return std::nullopt;
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    // The sign decides at the limit: "-2147483648" is accepted, while "2147483648" passes
    // parseDecimal and is refused here.
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace kisera
