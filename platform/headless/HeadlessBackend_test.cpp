// The headless backend's own promises: GLib's default context runs as the virtual clock moves,
// boxes are recorded and answered, a modal loop without a script is the test's fault.
#include "platform/headless/HeadlessBackend.h"

#include <glib.h>
#include <gtest/gtest.h>

#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageLoop.h"
#include "platform/forms/MsgBox.h"

namespace platform::headless {
namespace {

using namespace platform::forms;

class HeadlessBackendTest : public ::testing::Test {
protected:
    void SetUp() override { h = &install(); }
    void TearDown() override { resetForms(); }
    HeadlessBackend* h = nullptr;
};

TEST_F(HeadlessBackendTest, CallbacksPostedToGLibsDefaultContextRunAsTimeMoves) {
    int calls = 0;
    g_idle_add(
        [](gpointer p) -> gboolean {
            ++*static_cast<int*>(p);
            return G_SOURCE_REMOVE;
        },
        &calls);
    h->advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(HeadlessBackendTest, BoxesAreRecordedAndAnswered) {
    EXPECT_EQ(MsgBox(u"Save?", vbYesNoCancel + vbQuestion + vbDefaultButton2, u"Title"), vbNo);
    h->answerBoxes({{vbCancel, 250}});
    EXPECT_EQ(MsgBox(u"again", vbOKCancel), vbCancel);
    EXPECT_EQ(h->now(), 250);
    ASSERT_EQ(h->boxes().size(), 2u);
    EXPECT_EQ(h->boxes()[0].text, u"Save?");
    EXPECT_EQ(msgBoxIcon(h->boxes()[0].style), vbQuestion);
    EXPECT_EQ(msgBoxButtonsText(h->boxes()[0].style), u"Yes|No|Cancel");
    EXPECT_EQ(h->boxes()[1].title, u"platform_headless_test");  // the program's name
}

TEST_F(HeadlessBackendTest, AModalLoopWithNoScriptIsTheTestsFault) {
    EXPECT_THROW(MessageLoop::instance().run([] { return false; }), std::logic_error);
}

}  // namespace
}  // namespace platform::headless
