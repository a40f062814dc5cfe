// One QApplication for the whole test program.

#include "support/QtApplicationEnvironment.h"

namespace {

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::QtApplicationEnvironment("test_fees"));

} // namespace

// Under a real X display Qt talks to the session's D-Bus, and libdbus keeps one buffer for the
// life of the process; LeakSanitizer (sanitizer builds only) is told to ignore that library alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
