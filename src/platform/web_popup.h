// A web page over the game, for logins. Every address the page asks to load goes to the
// game's listener first; a listener that returns false refuses it (and usually closes the
// pop-up, having read what it needed from the address).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pibbet {

class Stage;
class UrlOpener;

// true: let the page load the address.
using WebRequestListener = std::function<bool(const std::string& url)>;

class WebPopup {
public:
    virtual ~WebPopup() = default;
    virtual void Open(const std::string& url, double x, double y, double width, double height,
                      WebRequestListener listener) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The address a login should come back to so that the listener sees it. Given the
    // game's web page; a pop-up that sees every request returns it unchanged.
    virtual std::string CallbackAddress(const std::string& webPage) const = 0;
};

// The desktop has no page view inside the game: the page opens in the system browser, and
// what comes back to the callback address (a loopback port of this process, open only while
// the pop-up is) reaches the listener between frames. The browser tab then says the player
// may return to the game.
std::unique_ptr<WebPopup> CreateBrowserWebPopup(Stage& stage, UrlOpener& opener);

}  // namespace pibbet
