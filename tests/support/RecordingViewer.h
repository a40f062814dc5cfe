#pragma once
// Report previews as the screen would open them, without a screen: what was shown, with which
// title and copies, which window is active and which were brought to the front.

#include "platform/reports/ReportControl.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

class RecordingViewer : public reports::Viewer {
public:
    struct Shown {
        std::shared_ptr<const reports::Document> document;
        std::string title;
        int copies = 0;
        reports::WindowHandle handle = 0;
    };
    std::vector<Shown> shown;
    std::set<reports::WindowHandle> open;
    std::vector<reports::WindowHandle> broughtToFront;
    reports::WindowHandle active = 0;

    reports::WindowHandle ShowPreview(std::shared_ptr<const reports::Document> document,
                                      const std::string& title, int copies) override {
        const reports::WindowHandle handle = next_++;
        shown.push_back(Shown{std::move(document), title, copies, handle});
        open.insert(handle);
        active = handle;
        return handle;
    }
    reports::WindowHandle ActiveWindow() override { return active; }
    void BringToFront(reports::WindowHandle handle) override {
        if (open.count(handle)) {
            broughtToFront.push_back(handle);
            active = handle;
        }
    }
    // The person closes a preview.
    void Close(reports::WindowHandle handle) {
        open.erase(handle);
        if (active == handle) {
            active = 0;
        }
    }

private:
    reports::WindowHandle next_ = 1001;
};

} // namespace testsupport
