#pragma once
// Text fields of a fixed size, as the link records and the link object keep them.
// A value longer than the field is cut to fit, so a field never grows past its size
// however long the text put into it (a 5,000-character address, for instance).

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace menu {

// Trailing blanks are padding, never part of a value.
inline std::string TrimRight(std::string_view text)
{
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// A text's numeric value: blanks around a number with an optional sign and decimal
// point. Anything else reads as 0, as the runtime converts texts to numbers.
inline double NumericValue(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    const std::string body = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::size_t i = 0;
    if (body[i] == '+' || body[i] == '-')
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < body.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (std::isdigit(c))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return 0;
    }
    return digits ? std::strtod(body.c_str(), nullptr) : 0;
}

// A blank-padded text of `Size` characters: it holds its text followed by blanks,
// so its value is the text without trailing blanks, and a text of blanks is blank.
template <std::size_t Size>
class PaddedText {
public:
    static constexpr std::size_t kSize = Size;

    PaddedText() = default;
    PaddedText(std::string_view text) { Assign(text); }
    PaddedText& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    void Assign(std::string_view text) { value_ = TrimRight(text.substr(0, Size)); }
    void Clear() { value_.clear(); }

    const std::string& Value() const { return value_; }
    bool IsBlank() const { return value_.empty(); }
    bool operator==(const PaddedText&) const = default;

private:
    std::string value_;  // kept without its padding
};

// A zero-terminated text in a buffer of `Bytes` bytes: at most Bytes - 1
// characters, and nothing after a NUL.
template <std::size_t Bytes>
class ZText {
public:
    static constexpr std::size_t kBytes = Bytes;
    static constexpr std::size_t kMaxLength = Bytes - 1;

    ZText() = default;
    ZText& operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    void Assign(std::string_view text)
    {
        text = text.substr(0, text.find('\0'));
        value_.assign(text.substr(0, kMaxLength));
    }
    void Clear() { value_.clear(); }

    const std::string& Value() const { return value_; }
    bool Empty() const { return value_.empty(); }

private:
    std::string value_;
};

}  // namespace menu
