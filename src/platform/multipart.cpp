/*
 * Appends form parts to parts_ as they are added and wraps them in Body. OpenPart leaves the
 * header line unfinished, so that AddFile can put the file name on it and AddField can close it
 * with an empty line.
 */
#include "platform/multipart.h"

#include <fmt/format.h>

#include <ctime>

#include "platform/base64.h"
#include "platform/digest.h"

namespace pibbet {

std::string MultipartBuilder::MakeBoundary() {
    return "MPFD-" + Sha1Hex(fmt::format("{}{}", std::time(nullptr), std::clock()));
}

void MultipartBuilder::OpenPart(std::string_view name) {
    parts_ += "--";
    parts_ += boundary_;
    parts_ += "\r\ncontent-disposition: form-data; name=\"";
    parts_ += name;
    parts_ += '"';
}

void MultipartBuilder::AddField(std::string_view name, std::string_view value) {
    OpenPart(name);
    parts_ += "\r\n\r\n";
    // CR LF, a lone LF and a lone CR each become one CR LF: the CR of a pair is skipped and its LF
    // writes both, so a pair is not doubled.
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
            parts_ += "\r\n";
        } else {
            parts_ += c;
        }
    }
    parts_ += "\r\n";
}

void MultipartBuilder::AddFile(std::string_view name, std::string_view fileName,
                               std::string_view contentType, std::string_view bytes) {
    OpenPart(name);
    parts_ += "; filename=\"";
    parts_ += fileName;
    parts_ += "\"\r\nContent-Type: ";
    parts_ += contentType;
    parts_ += "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    parts_ += Base64EncodeLines(bytes);
    parts_ += "\r\n";
}

std::string MultipartBuilder::Body() const {
    // Built anew from parts_ on each call, so more parts may be added afterwards.
    return "\r\n\r\n" + parts_ + "\r\n--" + boundary_ + "--\r\n";
}

std::string MultipartBuilder::ContentType() const {
    return "multipart/form-data; charset=UTF-8; boundary=" + boundary_;
}

}  // namespace pibbet
