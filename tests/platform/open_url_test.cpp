/*
 * Has the URL opener start a small script in place of the browser, which writes its arguments to a
 * file for the test to read, then checks which addresses are refused.
 */
#include "platform/open_url.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pibbet {
namespace {

namespace fs = std::filesystem;

TEST(OpenUrlTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    fs::path dir = fs::temp_directory_path() / ("pibbet_url_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "browser", out = dir / "args";
    // The script writes the argument count, then each argument, with a bar after each. One whole
    // address gives "1|address|"; a split at the blank would give a higher count.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);

    auto opener = CreateSystemUrlOpener(script.string());
    const std::string url = "https://example.com/a b?x=1;touch /tmp/pwned&y=$(id)";
    ASSERT_TRUE(opener->Open(url));
    std::string args;
    // Open() does not hand back the script's output, so the file is polled for up to 200 x 10 ms,
    // two seconds.
    for (int i = 0; i < 200 && args.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, args);
    }
    EXPECT_EQ(args, "1|" + url + "|");
    fs::remove_all(dir);
}

TEST(OpenUrlTest, RefusesWhatIsNotAWebAddress) {
    auto opener = CreateSystemUrlOpener("/bin/false");
    for (const char* bad :
         {"file:///etc/passwd", "/home/user/x", "-h", "javascript:alert(1)", "http://a\nb", ""}) {
        EXPECT_FALSE(opener->Open(bad)) << bad;
    }
    EXPECT_TRUE(IsWebAddress("HTTPS://example.com"));
}

}  // namespace
}  // namespace pibbet
