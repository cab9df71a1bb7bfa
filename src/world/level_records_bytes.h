// The byte layer of the level and background files: little-endian two's-complement
// integers and texts preceded by their length in one byte. Reads are checked against the
// bytes that remain, so no file can make a reader step outside its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pibbet {

// The two cut-field reasons the game reports word for word.
inline constexpr std::string_view kNeedShortBytes = "Need two bytes to convert to short";
inline constexpr std::string_view kNeedIntBytes = "Need four bytes to convert to int";

// b0 + 256 * b1, as a signed 16-bit value.
int ReadShort(std::uint8_t b0, std::uint8_t b1);
// b0 + 256 * b1 + 65536 * b2 + 16777216 * b3, as a signed 32-bit value.
int ReadInt(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);
// Appends the low `width` (1, 2 or 4) bytes of floor(value) in two's complement, least
// significant first. Out-of-range values wrap; NaN and infinities write zeros.
void WriteInt(std::vector<std::uint8_t>& out, double value, int width);

// What a reader gives: the value, or the reason it could not be read.
template <class T>
struct Decoded {
    std::optional<T> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    // Each read returns false and keeps the first failure's reason when the bytes run out.
    bool Byte(std::uint8_t& out, std::string_view what);
    bool Letter(char& out, std::string_view what);
    bool Short(std::int16_t& out);
    bool Int(std::int32_t& out);
    bool Text(std::string& out, std::string_view what);

    // Records a structural fault; always returns false so callers can `return Fail(...)`.
    bool Fail(std::string reason);
    const std::string& Error() const { return error_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
};

class ByteWriter {
public:
    void Byte(int value) { WriteInt(bytes_, value, 1); }
    void Short(int value) { WriteInt(bytes_, value, 2); }
    void Int(double value) { WriteInt(bytes_, value, 4); }
    // False for a text over 255 bytes, which its length byte cannot hold.
    bool Text(std::string_view text);

    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace pibbet
