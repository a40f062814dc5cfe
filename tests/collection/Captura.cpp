// The screenshots of the collection screens drawn by the Qt view (offscreen); the test program's
// QApplication is the shared one of tests/support.

#include "CobranzaFixture.h"

#include "support/Screenshot.h"

namespace cobranzatest {

void Captura(forms::Form& form) {
    testsupport::Screenshot(form);
}

} // namespace cobranzatest
