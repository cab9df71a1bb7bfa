// Recording stand-in for the system browser.
#pragma once

#include <string>
#include <vector>

#include "platform/open_url.h"

namespace pibbet {

class FakeUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return IsWebAddress(url);
    }
    std::vector<std::string> opened;
};

}  // namespace pibbet
