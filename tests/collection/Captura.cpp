// One QApplication for the whole test program (offscreen), and the screenshots of the screens
// drawn by the Qt view.

#include "CobranzaFixture.h"

#include "platform/qt/FormView.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_collection";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace

namespace cobranzatest {

void Captura(forms::Form& form) {
    qtview::FormView view(form);
    view.show();
    QApplication::processEvents();
    const QString folder = QStringLiteral(TRUMANE_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QPixmap shot = view.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(folder + "/" + QString::fromStdString(form.Name()) + ".png"));
}

} // namespace cobranzatest

// Under a real X display Qt talks to the session's D-Bus, and libdbus keeps one buffer for the
// life of the process; LeakSanitizer (sanitizer builds only) is told to ignore that library alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
