#pragma once
// For the run time's own tests: a form whose form data is given as text, and the fixture that
// installs the headless backend.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/headless/HeadlessBackend.h"

namespace platform::forms::testing {

inline FormSource textSource(const char* name, const char* text) {
    return FormSource{name, text, {}};
}

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { h = &headless::install(); }
    void TearDown() override { resetForms(); }
    headless::HeadlessBackend* h = nullptr;
};

}  // namespace platform::forms::testing
