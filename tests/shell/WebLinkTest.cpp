/*
 * Checks which addresses WebLink passes on and which it refuses. The fixture swaps the opener for
 * one that records each address and returns a result the test chooses, so no browser starts, and
 * it captures the log to count the refusal message.
 */
#include "shell/WebLink.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <vector>

namespace gild {
namespace {

class WebLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::StartCapture();
        WebLink::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return openerSucceeds;
        });
    }
    // The installed opener captures the fixture, so it is replaced before the fixture is
    // destroyed.
    void TearDown() override { WebLink::SetOpener({}); }
    std::vector<std::string> opened;
    bool openerSucceeds = true;
};

TEST_F(WebLinkTest, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        WebLink::Result want;
    };
    // The scheme matches in either case, a host is required, and blanks or line breaks refuse the
    // address; a leading space is not trimmed away.
    const Case cases[] = {
        {"https://gildmere.example/privacy", WebLink::Result::Opened},
        {"http://gildmere.example/privacy?lang=en", WebLink::Result::Opened},
        {"HTTPS://GILDMERE.EXAMPLE/", WebLink::Result::Opened},
        {"", WebLink::Result::Refused},
        {"file:///etc/passwd", WebLink::Result::Refused},
        {"/usr/bin/xterm", WebLink::Result::Refused},
        {"javascript:alert(1)", WebLink::Result::Refused},
        {"ftp://gildmere.example/", WebLink::Result::Refused},
        {"https://", WebLink::Result::Refused},
        {"https:///path-without-host", WebLink::Result::Refused},
        {"https://gildmere.example/a b", WebLink::Result::Refused},
        {"https://gildmere.example/\n--option", WebLink::Result::Refused},
        {" https://gildmere.example/", WebLink::Result::Refused},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(WebLink::Open(c.url), c.want) << c.url;
        // A refused address must not reach the opener at all, whatever Open returns.
        EXPECT_EQ(opened.size(), c.want == WebLink::Result::Opened ? 1u : 0u) << c.url;
    }
}

TEST_F(WebLinkTest, ARefusedAddressIsLoggedAndAFailedOpenIsReported) {
    EXPECT_EQ(WebLink::Open("file:///home"), WebLink::Result::Refused);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "only http and https"), 1);
    // An opener that returns false gives Failed, which stays distinct from Refused.
    openerSucceeds = false;
    EXPECT_EQ(WebLink::Open("https://gildmere.example/"), WebLink::Result::Failed);
}

} // namespace
} // namespace gild
