#pragma once
// A scripted host whose failures (an unexpected message, a form nobody scripted, an expected
// message that never came) fail the running GoogleTest test.

#include "platform/forms/ScriptedHost.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class TestHost : public forms::ScriptedHost {
public:
    TestHost() {
        OnFailure = [](const std::string& failure) { ADD_FAILURE() << failure; };
    }
};

// A fixture with a test host that checks, at the end of each test, that every expected message
// was shown.
class HostTest : public ::testing::Test {
protected:
    void TearDown() override { host.Verify(); }
    TestHost host;
};

} // namespace testsupport
