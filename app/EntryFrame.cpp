#include "app/EntryFrame.h"

#include "platform/Application.h"
#include "platform/Exception.h"

void RunInExceptionFrame(const std::function<void()>& steps) {
    try {
        try {
            steps();
        } catch (const platform::Exception&) {
            throw;
        } catch (...) {
            // Anything that is not the platform's exception is shown as an empty one.
            throw platform::Exception("");
        }
    } catch (const platform::Exception& error) {
        platform::Application().ShowException(error);
    }
}
