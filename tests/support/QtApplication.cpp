// One QApplication for the whole test program, created before the first test and destroyed
// after the last, so that widgets can be made in any test. It is set up as the programs set up
// theirs (look, texts), and draws offscreen unless told otherwise.

#include "support/QtApplicationEnvironment.h"

namespace {

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new testsupport::QtApplicationEnvironment("trumane_tests"));

} // namespace

// Under a real X display Qt talks to the session's D-Bus, and libdbus keeps one buffer for the
// life of the process; LeakSanitizer (sanitizer builds only) is told to ignore that library alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
