/*
 * Packs and unpacks little-endian integers and length-prefixed texts. ByteReader walks its span
 * with one position, which moves only past bytes already checked to be there, and keeps the first
 * failure reason; ByteWriter appends to a vector through WriteInt.
 */
#include "world/level_records_bytes.h"

#include <fmt/format.h>

#include <cmath>

namespace pibbet {

// The top half of the unsigned range stands for negatives: FF FF gives 65535 - 65536 = -1.
int ReadShort(std::uint8_t b0, std::uint8_t b1) {
    int v = b0 + 256 * b1;
    return v > 32767 ? v - 65536 : v;
}

int ReadInt(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    // Summed in 64 bits, because a high byte of 128 or more would overflow a 32-bit int.
    long long v = b0 + 256LL * b1 + 65536LL * b2 + 16777216LL * b3;
    return static_cast<int>(v > 2147483647LL ? v - 4294967296LL : v);
}

void WriteInt(std::vector<std::uint8_t>& out, double value, int width) {
    // Reduce modulo 2^32 in floating point first: casting an out-of-range double is undefined.
    double f = std::floor(value);
    std::uint32_t u = 0;
    if (std::isfinite(f)) {
        double m = std::fmod(f, 4294967296.0);
        // fmod keeps the sign of its input: -1 stays -1 and here becomes 4294967295, four bytes of
        // FF.
        if (m < 0) m += 4294967296.0;
        u = static_cast<std::uint32_t>(m);
    }
    for (int i = 0; i < width; ++i) {
        out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
}

bool ByteReader::Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
}

bool ByteReader::Byte(std::uint8_t& out, std::string_view what) {
    if (Remaining() < 1) return Fail(fmt::format("Need one byte to read {}", what));
    out = bytes_[pos_++];
    return true;
}

bool ByteReader::Letter(char& out, std::string_view what) {
    std::uint8_t b = 0;
    if (!Byte(b, what)) return false;
    out = static_cast<char>(b);
    return true;
}

bool ByteReader::Short(std::int16_t& out) {
    if (Remaining() < 2) return Fail(std::string(kNeedShortBytes));
    out = static_cast<std::int16_t>(ReadShort(bytes_[pos_], bytes_[pos_ + 1]));
    pos_ += 2;
    return true;
}

bool ByteReader::Int(std::int32_t& out) {
    if (Remaining() < 4) return Fail(std::string(kNeedIntBytes));
    out = ReadInt(bytes_[pos_], bytes_[pos_ + 1], bytes_[pos_ + 2], bytes_[pos_ + 3]);
    pos_ += 4;
    return true;
}

bool ByteReader::Text(std::string& out, std::string_view what) {
    std::uint8_t n = 0;
    if (!Byte(n, fmt::format("the length of {}", what))) return false;
    // The length byte is already consumed, so a failure here leaves the position after it.
    if (Remaining() < n) {
        return Fail(fmt::format("Need {} bytes for {}, {} left", n, what, Remaining()));
    }
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
}

bool ByteWriter::Text(std::string_view text) {
    // Nothing is appended for an overlong text, not even the length byte.
    if (text.size() > 255) return false;
    Byte(static_cast<int>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return true;
}

}  // namespace pibbet
