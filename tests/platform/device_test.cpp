/*
 * Sends addresses through Device::openUrl to a browser function that notes them, and expects two
 * to arrive, unchanged and in order.
 */
#include "platform/device/device.h"

#include <gmock/gmock.h>

namespace {

TEST(Device, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Device::setBrowser([&opened](const std::string& url) { opened.push_back(url); });
    // The refused ones lack a web scheme or a host, or hold a space or line break.
    for (const char* url : {"https://example.org/?a=1&b=2", "HTTP://example.org", "file:///etc/passwd",
                            "javascript:x://y", "--help", "http://", "http:///x", "http://a b", "http://a\nb", ""}) {
        Device::openUrl(url);
    }
    Device::reset();
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/?a=1&b=2", "HTTP://example.org"));
}

}  // namespace
