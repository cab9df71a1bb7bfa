// The line and word reading shared by the level and background source compilers: "#"
// comments, words split at blanks, checked numbers, and faults as "file:line: what".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pibbet {

class SourceLines {
public:
    SourceLines(std::string_view text, std::string_view file) : text_(text), file_(file) {}

    // Runs statement once per line that holds words, then finish; false with error set at
    // the first fault.
    bool Parse(const std::function<void()>& statement, const std::function<void()>& finish,
               std::string& error);

protected:
    [[noreturn]] void Fail(std::string what);
    [[noreturn]] void FailAt(int line, std::string what) {
        At(line);
        Fail(std::move(what));
    }
    // Points later faults at an earlier line (0: the whole file).
    void At(int line) { line_ = line; }
    int Line() const { return line_; }

    std::string_view Keyword() const { return words_[0]; }
    bool More() const { return next_ < words_.size(); }
    std::string_view Peek() const { return words_[next_]; }
    std::string_view Word(std::string_view what);
    bool Accept(std::string_view word);
    // Fails on words left over.
    void Done();

    long long Integer(std::string_view what, long long lo, long long hi);
    double Number(std::string_view what);
    // A number stored in 1/256 parts (seconds, scales), to the nearest part, lo to hi.
    long long In256ths(std::string_view what, long long lo, long long hi);
    std::string Text(std::string_view what);

    // The head of a path line: "line X Y" or "arc cw|ccw X Y to ANGLE", the keyword already
    // read. Defaults are the editor's waypoints: a wait of 1 s (in 1/256 s) and speed 201.
    struct PathPoint {
        char kind = 'L';
        std::int32_t x = 0;
        std::int32_t y = 0;
        long long endAngle = 0;
        static constexpr long long kDefaultDelay = 256;
        static constexpr long long kDefaultSpeed = 201;
    };
    PathPoint ReadPathPoint(bool first, long long angleLo, long long angleHi);

private:
    void Tokenize(std::string_view line);

    std::string_view text_;
    std::string_view file_;
    int line_ = 0;
    std::vector<std::string_view> words_;
    std::size_t next_ = 0;
};

}  // namespace pibbet
