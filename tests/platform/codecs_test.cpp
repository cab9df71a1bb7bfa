/*
 * Checks the text and byte codecs against fixed answers: digests, Base64, URL encoding, UUIDs,
 * JSON and multipart bodies. Digests and Base64 are held to published vectors whose lengths hit
 * block and padding edges, and random output is matched against a pattern. Bad Base64 or JSON has
 * to come back as an empty optional, not as an exception. The multipart test builds on the Base64
 * ones, since its file part is sent as Base64 lines.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/base64.h"
#include "platform/digest.h"
#include "platform/json.h"
#include "platform/multipart.h"
#include "platform/url.h"
#include "platform/uuid.h"

namespace pibbet {
namespace {

struct Vector {
    std::string input, expected;
};

// The 80 characters need a second 64-byte block; the empty text is padding alone.
TEST(DigestTest, Md5MatchesRfc1321) {
    for (const Vector& v : std::vector<Vector>{
             {"", "d41d8cd98f00b204e9800998ecf8427e"},
             {"abc", "900150983cd24fb0d6963f7d28e17f72"},
             {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
             {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
              "57edf4a22be3c955ac49da2e2107b67a"}}) {
        EXPECT_EQ(Md5Hex(v.input), v.expected) << v.input;
    }
}

// The last text has 56 bytes, and with 1 marker byte and 8 length bytes that makes 65, one too
// many for a 64-byte block, so the padding spills into a second.
TEST(DigestTest, Sha1MatchesFips180) {
    for (const Vector& v :
         std::vector<Vector>{{"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
                             {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
                             {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                              "84983e441c3bd26ebaae4aa1f95129e5e54670f1"}}) {
        EXPECT_EQ(Sha1Hex(v.input), v.expected) << v.input;
    }
}

// The 80-byte key is longer than the 64-byte block and so is hashed first; the shorter ones are
// padded with zeros.
TEST(DigestTest, HmacSha1MatchesRfc2202) {
    struct Case {
        std::string key, data, expected;
    };
    for (const Case& c : std::vector<Case>{
             {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
             {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
             {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
              "aa4ae5e15272d00e95705637ce8a3b55ed402112"}}) {
        EXPECT_EQ(ToHex(HmacSha1(c.key, c.data)), c.expected) << c.data;
    }
}

// Lengths 0 to 6 pass through each padding case: one byte left over gives two signs, two give one,
// and a full group of three gives none.
TEST(Base64Test, MatchesRfc4648AndDecodesBack) {
    for (const Vector& v : std::vector<Vector>{{"", ""},
                                               {"f", "Zg=="},
                                               {"fo", "Zm8="},
                                               {"foo", "Zm9v"},
                                               {"foob", "Zm9vYg=="},
                                               {"fooba", "Zm9vYmE="},
                                               {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(Base64Encode(v.input), v.expected);
        EXPECT_EQ(Base64Decode(v.expected), v.input);
    }
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end.
    std::string binary("\0\xff\xfe+/", 5);
    EXPECT_EQ(Base64Decode(Base64Encode(binary)), binary);
}

TEST(Base64Test, DecodeRefusesBadText) {
    // In turn: padding cut short, a character outside the alphabet, padding in the middle, and
    // padding after a complete group.
    for (const char* bad : {"Zg=", "Zg*=", "Z=g=", "Zm9v===="}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\r\n"), "foobar");
}

TEST(Base64Test, LinesAreSeventySixColumnsEachEndedByCrLf) {
    EXPECT_EQ(Base64EncodeLines(""), "");
    std::string line = Base64EncodeLines(std::string(57, 'x'));  // exactly 76 characters
    EXPECT_EQ(line, Base64Encode(std::string(57, 'x')) + "\r\n");
    std::string two = Base64EncodeLines(std::string(58, 'x'));
    // 57 bytes fill 76 characters; the 58th becomes a padded group of 4 on its own line, and both
    // lines end in CR LF: 84.
    ASSERT_EQ(two.size(), 76u + 2 + 4 + 2);
    EXPECT_EQ(two.substr(76, 2), "\r\n");
    EXPECT_EQ(two.substr(82), "\r\n");
}

TEST(UrlTest, PercentEncodesAllButUnreserved) {
    EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(PercentEncode("my level & more"), "my%20level%20%26%20more");
    EXPECT_EQ(PercentEncode("+/="), "%2B%2F%3D");
    EXPECT_EQ(PercentEncode("\xc3\xa9\n"), "%C3%A9%0A");
    // Names are encoded like values, and spaces become %20, not the plus sign of classic forms.
    EXPECT_EQ(EncodeForm({{"token", "1-ab-0"}, {"Sum Visit", "a b"}}),
              "token=1-ab-0&Sum%20Visit=a%20b");
}

TEST(UuidTest, IsVersionFourLowerCase) {
    std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::string a = RandomUuid(), b = RandomUuid();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, b);
}

TEST(JsonTest, ParsesOrRefusesWithoutThrowing) {
    EXPECT_FALSE(ParseJson("").has_value());
    EXPECT_FALSE(ParseJson("<html>502</html>").has_value());
    EXPECT_FALSE(ParseJson("{\"Success\":true").has_value());
    auto reply = ParseJson(R"({"Success":true,"UserID":42})");
    ASSERT_TRUE(reply && reply->is_object());
    EXPECT_EQ((*reply)["UserID"], 42);
    // A byte that is not UTF-8 is replaced by U+FFFD instead of making the dump throw.
    EXPECT_EQ(JsonText(Json("bad \xff")), "\"bad \xef\xbf\xbd\"");
}

TEST(JsonTest, AReplyNestedPastTheBoundIsRefusedNotFollowedDownTheStack) {
    auto nested = [](int depth, const std::string& inside) {
        return std::string(depth, '[') + inside + std::string(depth, ']');
    };
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth, "1")).has_value());
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1, "1")).has_value());
    // Balanced but far too deep: the bound has to stop it before recursion uses up the stack.
    EXPECT_FALSE(ParseJson(nested(200000, "")).has_value());
    // Brackets inside texts are no nesting.
    EXPECT_TRUE(ParseJson("[\"" + std::string(1000, '[') + "\\\"\"]").has_value());
}

TEST(JsonTest, NumbersMayComeAsText) {
    EXPECT_EQ(JsonNumber(Json(17)), 17);
    EXPECT_EQ(JsonNumber(Json("17")), 17);
    EXPECT_EQ(JsonNumber(Json("-3.5")), -3.5);
    // Text that strtod would take in whole or in part, such as hex, inf or 1e5, is refused here.
    for (const char* bad : {"", "0x1F", "inf", "nan", "12abc", " 1", "1e5"}) {
        EXPECT_FALSE(JsonNumber(Json(bad)).has_value()) << bad;
    }
    EXPECT_FALSE(JsonNumber(Json(true)).has_value());
}

TEST(MultipartTest, BuildsTheServersLayoutByteForByte) {
    // A fixed boundary instead of MakeBoundary makes the whole body predictable.
    MultipartBuilder form("B");
    form.AddField("token", "t-1");
    form.AddField("Desc", "two\nlines");
    // 57 bytes make exactly one Base64 line, whose own line end comes before the blank lines that
    // close the part.
    form.AddFile("Data", "b", "text/plain", std::string(57, 'x'));
    std::string b64 = Base64Encode(std::string(57, 'x'));
    EXPECT_EQ(form.Body(),
              "\r\n\r\n"
              "--B\r\ncontent-disposition: form-data; name=\"token\"\r\n\r\nt-1\r\n"
              "--B\r\ncontent-disposition: form-data; name=\"Desc\"\r\n\r\ntwo\r\nlines\r\n"
              "--B\r\ncontent-disposition: form-data; name=\"Data\"; filename=\"b\"\r\n"
              "Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                  b64 + "\r\n\r\n\r\n--B--\r\n");
    EXPECT_EQ(form.ContentType(), "multipart/form-data; charset=UTF-8; boundary=B");
    EXPECT_TRUE(
        std::regex_match(MultipartBuilder::MakeBoundary(), std::regex("MPFD-[0-9a-f]{40}")));
}

}  // namespace
}  // namespace pibbet
