// The outside services the screens call, made by main (or a test) and lent to the frame.
// Each may be missing: a screen that needs one that is not there logs and does nothing.
#pragma once

namespace pibbet {

class Alerts;
class GameCentre;
class Http;
class NativeUi;
class Store;
class UrlOpener;

struct PlatformServices {
    NativeUi* nativeUi = nullptr;
    Alerts* alerts = nullptr;
    GameCentre* gameCentre = nullptr;
    Store* store = nullptr;
    Http* http = nullptr;
    UrlOpener* urlOpener = nullptr;
};

}  // namespace pibbet
