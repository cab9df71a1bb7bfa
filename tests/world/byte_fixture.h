// Level and background fixtures spelled out field by field, independently of the game's own
// writer, so the tests check the readers against the file layout itself. Each field keeps
// its width, which lets a test say which failure a cut inside it must give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pibbet::test {

enum class Width { U8, I16, I32, Text };

struct Field {
    Width width;
    long long value = 0;
    std::string text;
};

inline Field U8(long long v) {
    return {Width::U8, v, {}};
}
inline Field I16(long long v) {
    return {Width::I16, v, {}};
}
inline Field I32(long long v) {
    return {Width::I32, v, {}};
}
inline Field Letter(char c) {
    return {Width::U8, static_cast<unsigned char>(c), {}};
}
inline Field Text(std::string s) {
    return {Width::Text, 0, std::move(s)};
}

inline int Size(const Field& f) {
    switch (f.width) {
        case Width::U8:
            return 1;
        case Width::I16:
            return 2;
        case Width::I32:
            return 4;
        case Width::Text:
            return 1 + static_cast<int>(f.text.size());
    }
    return 0;
}

inline void Append(std::vector<std::uint8_t>& out, const Field& f) {
    if (f.width == Width::Text) {
        out.push_back(static_cast<std::uint8_t>(f.text.size()));
        out.insert(out.end(), f.text.begin(), f.text.end());
        return;
    }
    unsigned long long u = static_cast<unsigned long long>(f.value);
    for (int i = 0; i < Size(f); ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

inline std::vector<std::uint8_t> Bytes(const std::vector<Field>& fields) {
    std::vector<std::uint8_t> out;
    for (const Field& f : fields) Append(out, f);
    return out;
}

inline std::vector<Field> operator+(std::vector<Field> a, const std::vector<Field>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The smallest level of the file format's own example: "A", start (100, 200), end
// (300, 200), no objects, no movers (22 bytes).
inline std::vector<Field> SmallLevel() {
    return {Text("A"), I32(100), I32(200), I32(300), I32(200), I16(0), I16(0)};
}

}  // namespace pibbet::test
