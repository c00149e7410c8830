/*
 * Gets the screen's size in twips by multiplying the message loop backend's pixel bounds by 15, so
 * 1024 pixels give 15360.
 */
#include "platform/forms/Screen.h"

#include "platform/forms/MessageLoop.h"

namespace platform::forms {

float ScreenObject::Width() const {
    return static_cast<float>(MessageLoop::instance().backend().screenBounds().width) *
           TwipsPerPixelX();
}

float ScreenObject::Height() const {
    return static_cast<float>(MessageLoop::instance().backend().screenBounds().height) *
           TwipsPerPixelY();
}

}  // namespace platform::forms
