// A scratch documents folder for one test, removed again afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace pibbet::testing {

class TempDocuments {
public:
    TempDocuments() {
        // The template has to be a writable string, because mkdtemp puts the unique name over the
        // six X's in place.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pibbet_saves_XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~TempDocuments() {
        // Taking the error code keeps a failed removal from throwing out of the destructor, which
        // would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // A copy would name the same folder, and whichever went first would delete it under the other.
    TempDocuments(const TempDocuments&) = delete;
    TempDocuments& operator=(const TempDocuments&) = delete;

    const std::string& dir() const { return dir_; }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::optional<std::string> Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        // A file that cannot be opened gives nullopt, while an empty one gives an empty string.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

private:
    std::string dir_;
};

// Fixture files written by hand, in tests/data.
inline std::string ReadFixture(const std::string& name) {
    const char* root = std::getenv("PIBBET_TEST_DATA");
    std::ifstream in(std::string(root ? root : "tests/data") + "/" + name, std::ios::binary);
    // A missing fixture also comes back as an empty string, so callers check for that.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace pibbet::testing
