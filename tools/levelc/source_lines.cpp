/*
 * Walks a text line by line, splits each line into words and lets a statement callback take them
 * one at a time. The words of the current line, the position of the next one and the line number
 * are shared state: Tokenize resets the first two, and the readers move forward through them.
 * Every reader reports bad input by throwing through Fail, and Parse turns that into the error
 * text, so callers need no checks after each read.
 */
#include "levelc/source_lines.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace pibbet {
namespace {

// Thrown by Fail and caught in Parse; other exceptions pass through.
struct Fault {
    std::string what;
};

}  // namespace

bool SourceLines::Parse(const std::function<void()>& statement, const std::function<void()>& finish,
                        std::string& error) {
    try {
        std::size_t begin = 0;
        // The "<=" gives a text that ends in a newline one last empty line, which is skipped. For
        // "a\n" begin goes 0, 2, 3 and the loop stops.
        while (begin <= text_.size()) {
            std::size_t end = text_.find('\n', begin);
            if (end == std::string_view::npos) end = text_.size();
            ++line_;
            Tokenize(text_.substr(begin, end - begin));
            if (!words_.empty()) {
                // Word 0 is the keyword, which stays readable through Keyword while reading starts
                // after it.
                next_ = 1;
                statement();
                // Catches leftover words for every statement, so the callbacks need not.
                Done();
            }
            begin = end + 1;
        }
        finish();
    } catch (const Fault& f) {
        error = line_ == 0 ? fmt::format("{}: {}", file_, f.what)
                           : fmt::format("{}:{}: {}", file_, line_, f.what);
        return false;
    }
    return true;
}

void SourceLines::Fail(std::string what) {
    throw Fault{std::move(what)};
}

// The words are views into the text, not copies, so the text must outlive the parse.
void SourceLines::Tokenize(std::string_view line) {
    words_.clear();
    next_ = 0;
    if (std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words_.push_back(line.substr(start, i - start));
    }
}

std::string_view SourceLines::Word(std::string_view what) {
    if (!More()) Fail(fmt::format("'{}' needs {}", Keyword(), what));
    return words_[next_++];
}

bool SourceLines::Accept(std::string_view word) {
    // On a mismatch nothing is consumed, so callers can try one word after another.
    if (!More() || words_[next_] != word) return false;
    ++next_;
    return true;
}

void SourceLines::Done() {
    if (More()) Fail(fmt::format("unexpected '{}'", words_[next_]));
}

long long SourceLines::Integer(std::string_view what, long long lo, long long hi) {
    std::string_view w = Word(what);
    long long v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word has to be used up: "12x" stops early and "+5" does not parse, so both fail.
    if (ec != std::errc() || end != w.data() + w.size()) {
        Fail(fmt::format("{} '{}' is not a whole number", what, w));
    }
    if (v < lo || v > hi) Fail(fmt::format("{} {} is outside {} to {}", what, v, lo, hi));
    return v;
}

double SourceLines::Number(std::string_view what) {
    std::string_view w = Word(what);
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // "inf" and "nan" parse as numbers, hence the extra test.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) {
        Fail(fmt::format("{} '{}' is not a number", what, w));
    }
    return v;
}

long long SourceLines::In256ths(std::string_view what, long long lo, long long hi) {
    double v = Number(what);
    // Tested before rounding, since -0.001 * 256 would round to zero and pass as in range.
    if (lo == 0 && v < 0) Fail(fmt::format("{} {} is negative", what, v));
    double parts = std::round(v * 256);
    // Compared as doubles, because casting a value too large for the integer type is undefined. An
    // input of 2.5 gives 640.
    if (parts < static_cast<double>(lo) || parts > static_cast<double>(hi)) {
        Fail(fmt::format("{} {} is out of range", what, v));
    }
    return static_cast<long long>(parts);
}

std::string SourceLines::Text(std::string_view what) {
    std::string_view w = Word(what);
    if (w.size() > 255) Fail(fmt::format("{} is longer than 255 bytes", what));
    return std::string(w);
}

SourceLines::PathPoint SourceLines::ReadPathPoint(bool first, long long angleLo,
                                                  long long angleHi) {
    PathPoint p;
    const bool arc = Keyword() == "arc";
    if (arc) {
        if (first) Fail("a path starts with a line, not an arc");
        std::string_view turn = Word("cw or ccw");
        if (turn != "cw" && turn != "ccw") Fail(fmt::format("'{}' is neither cw nor ccw", turn));
        p.kind = turn == "cw" ? 'W' : 'C';
    }
    p.x = static_cast<std::int32_t>(Integer("x", INT32_MIN, INT32_MAX));
    p.y = static_cast<std::int32_t>(Integer("y", INT32_MIN, INT32_MAX));
    if (arc) {
        if (!Accept("to")) Fail("an arc needs 'to' and its end angle");
        // The caller sets the range of the angle; for a line it stays 0.
        p.endAngle = Integer("an end angle", angleLo, angleHi);
    }
    return p;
}

}  // namespace pibbet
