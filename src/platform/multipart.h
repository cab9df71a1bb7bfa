// multipart/form-data bodies in the exact layout the game server reads: two empty lines
// first, lower-case "content-disposition" headers, files in Base64 lines of 76 columns.
#pragma once

#include <string>
#include <string_view>

namespace pibbet {

class MultipartBuilder {
public:
    explicit MultipartBuilder(std::string boundary) : boundary_(std::move(boundary)) {}

    // "MPFD-" and the SHA-1 of the calendar time and the processor clock, so every body
    // gets its own boundary.
    static std::string MakeBoundary();

    // A text field; its line breaks travel as CR LF.
    void AddField(std::string_view name, std::string_view value);
    // A file part, Base64-encoded.
    void AddFile(std::string_view name, std::string_view fileName, std::string_view contentType,
                 std::string_view bytes);
    // The complete body, closing boundary included.
    std::string Body() const;
    // "multipart/form-data; charset=UTF-8; boundary=..."
    std::string ContentType() const;
    const std::string& Boundary() const { return boundary_; }

private:
    void OpenPart(std::string_view name);
    std::string boundary_;
    std::string parts_;
};

}  // namespace pibbet
