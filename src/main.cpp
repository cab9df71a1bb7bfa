// pibbet: parse the command line, build the app, run it.
#include "platform/app.h"

int main(int argc, char** argv) {
    auto options = pibbet::ParseCommandLine(argc, argv);
    if (!options) return options.error();
    pibbet::App app(*options);
    return app.Run(nullptr);
}
