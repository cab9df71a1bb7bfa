// Opens web addresses in the system's browser.
#pragma once

#include <memory>
#include <string>

namespace pibbet {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Only http and https addresses; false when refused or the browser cannot start.
    virtual bool Open(const std::string& url) = 0;
};

// Runs the program (xdg-open on Linux) with the address as its one argument, never
// through a shell, and does not wait for it.
std::unique_ptr<UrlOpener> CreateSystemUrlOpener(std::string program = "xdg-open");

bool IsWebAddress(const std::string& url);

}  // namespace pibbet
