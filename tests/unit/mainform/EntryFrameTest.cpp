// The entry point's exception frame: what reaches it is shown, and the steps after
// the failing one (the message loop among them) never run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/EntryFrame.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Form.h"

namespace {

// A form whose creation fails before any handler of its own runs.
class UnbuildableForm : public platform::TForm {
public:
    UnbuildableForm() { throw platform::Exception("Resource 1000 not found"); }
};

}  // namespace

TEST(EntryFrame, ShowsWhatReachesItAndSkipsTheRest) {
    std::vector<std::string> shown;
    platform::Application().OnException = [&](const std::string& text) { shown.push_back(text); };
    const struct {
        const char* what;
        std::function<void()> fail;
        std::vector<std::string> shown;
    } cases[] = {
        {"a form that cannot be built",
         [] { platform::Application().CreateForm<UnbuildableForm>(); },
         {"Resource 1000 not found"}},
        {"the platform's exception",
         [] { throw platform::Exception("Unable to write"); },
         {"Unable to write"}},
        {"a standard exception", [] { throw std::runtime_error("inner"); }, {""}},
        {"any other object", [] { throw 7; }, {""}},
        {"nothing", [] {}, {}},
    };
    for (const auto& c : cases) {
        shown.clear();
        bool loopRan = false;
        RunInExceptionFrame([&] {
            c.fail();
            loopRan = true;
        });
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(loopRan, c.shown.empty()) << c.what;
    }
    platform::Application().OnException = nullptr;
    platform::Application().DestroyForms();
}
