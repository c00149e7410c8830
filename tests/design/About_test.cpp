// The About box frmAbout as ShowAboutBox shows it: modal, centred, fresh at every show, closed by
// "&OK" or by its close box, and its address handed to the desktop's opener.
#include "control/about/frmAbout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "control/about/ShellLib.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "platform/headless/HeadlessBackend.h"

namespace mottlet {
namespace {

namespace forms = platform::forms;
namespace fs = std::filesystem;

// One recorded call to the opener. The texts are copied into strings, so they stay readable after
// the caller's pointers are gone.
struct ShellCall {
    platform::dialogs::HWND hwnd = 0;
    std::string operation, file, parameters, directory;
    int show = -1;
};
// Kept outside the fixture because the replacement opener captures nothing and needs somewhere to
// record.
std::vector<ShellCall> shellCalls;

class AboutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h = &platform::headless::install();
        // The list outlives a single test, so calls left by an earlier one must go.
        shellCalls.clear();
        // Replaces the opener, so a click on the address records a call and starts no program. The
        // 42 reads as success, since ShellExecute reports failure with values up to 32.
        ShellLib().ShellExecuteA = [](platform::dialogs::HWND hwnd, const char* op,
                                      const char* file, const char* params, const char* dir,
                                      int show) {
            shellCalls.push_back({hwnd, op, file, params, dir, show});
            return platform::dialogs::HINSTANCE{42};
        };
    }
    void TearDown() override {
        // The opener table is shared state; without this the recording version would stay in place
        // after the test.
        ShellLib() = platformShellLib();
        forms::resetForms();
    }

    // Shows the box as ShowAboutBox does and runs the script inside its modal loop.
    void show(const std::function<void(frmAbout&)>& script) {
        // Registered before ShowAbout, which returns once the box has closed. The script therefore
        // has to close the box itself, and the checks after ShowAbout rely on that.
        h->onModal([&] {
            ASSERT_TRUE(forms::hasInstance<frmAbout>());
            script(forms::instance<frmAbout>());
        });
        ShowAbout();
        EXPECT_FALSE(forms::hasInstance<frmAbout>());  // emptied once it closed
        EXPECT_TRUE(forms::loadedForms().empty());
    }
    static forms::Label& label(frmAbout& f, const char16_t* name) {
        return f.control<forms::Label>(name);
    }

    platform::headless::HeadlessBackend* h = nullptr;
};

TEST_F(AboutTest, ItIsAFixedDialogCentredOnTheScreenWithItsIconAndItsControls) {
    // Set before the show, because the form's position is worked out from the screen size.
    h->setScreen({0, 0, 1024, 768});
    show([&](frmAbout& f) {
        EXPECT_EQ(f.Caption(), u"About");
        EXPECT_EQ(f.BorderStyle(), forms::vbFixedDialog);
        EXPECT_EQ(h->windowOf(f)->spec().frame, forms::WindowFrame::FixedDialog);
        EXPECT_TRUE(h->windowOf(f)->spec().modal);
        EXPECT_EQ(f.ScaleWidth(), 3420);
        EXPECT_EQ(f.ScaleHeight(), 2010);
        // Centred by the outer size.
        EXPECT_EQ(f.Left(), static_cast<float>((15.0 * 1024 - f.Width()) / 2));
        // At 15 twips to the pixel the screen is 15360 by 11520 twips, so an outer height of 2400
        // would put Top at 4560.
        EXPECT_EQ(f.Top(), static_cast<float>((15.0 * 768 - f.Height()) / 2));
        // The outer width exceeds the client width of 3420, so centring by the client area would
        // give a different Left.
        EXPECT_GT(f.Width(), 3420);

        ASSERT_TRUE(f.Icon());
        EXPECT_EQ(f.Icon()->Type(), platform::gdi::PictureType::Icon);
        EXPECT_EQ(f.Icon()->pixelWidth(), 32);
        auto& image = f.control<forms::Image>(u"Image1");
        ASSERT_TRUE(image.Picture());
        EXPECT_EQ(image.Picture()->Type(), platform::gdi::PictureType::Icon);
        // In twips: the picture sits 12 pixels in and 18 down, and is 38 pixels square.
        EXPECT_EQ((std::vector<float>{image.Left(), image.Top(), image.Width(), image.Height()}),
                  (std::vector<float>{180, 270, 570, 570}));

        EXPECT_EQ(label(f, u"Label1").Caption(), u"Mottletron");
        EXPECT_EQ(label(f, u"Label2").Caption(), u"Version 1.00.0503");
        EXPECT_EQ(label(f, u"Label6").Caption(), u"E-mail To:");
        for (auto name : {u"Label1", u"Label2", u"Label3", u"Label4", u"Label5"})
            EXPECT_TRUE(label(f, name).AutoSize()) << platform::com::toUtf8(name);
        auto& address = label(f, u"Label5");
        EXPECT_EQ(address.Caption(), u"mottlet@example.com");
        // Blue: the colour's bytes run blue, green, red from the high end.
        EXPECT_EQ(address.ForeColor(), 0x00FF0000u);
        EXPECT_EQ(address.Font().Name(), u"MS Sans Serif");
        EXPECT_EQ(address.Font().Size(), 8.25f);
        EXPECT_TRUE(address.Font().Underline());
        // 99 selects a custom pointer, which is why MouseIcon has to be set as well.
        EXPECT_EQ(address.MousePointer(), 99);
        ASSERT_TRUE(address.MouseIcon());
        EXPECT_EQ(address.MouseIcon()->pixelWidth(), 32);
        EXPECT_EQ(address.mouseIconHotX(), 12);
        EXPECT_EQ(address.mouseIconHotY(), 1);
        // Command1 is the only control that takes the focus.
        auto& okButton = f.control<forms::CommandButton>(u"Command1");
        EXPECT_EQ(okButton.Caption(), u"&OK");
        EXPECT_EQ(f.ActiveControl(), &okButton);
        EXPECT_EQ(f.nextInTabOrder(&okButton, false), &okButton);
        // Taken before the click, which unloads the form.
        h->savePng(f, DESIGN_SHOTS "/design_about.png");
        h->click(f, okButton);
    });
}

TEST_F(AboutTest, OkTheAccessKeyAndTheCloseBoxAllCloseIt) {
    const std::function<void(frmAbout&)> ways[] = {
        [&](frmAbout& f) { h->click(f, f.control<forms::CommandButton>(u"Command1")); },
        [&](frmAbout& f) { h->key(f, 'O', forms::vbAltMask); },
        [&](frmAbout& f) { h->closeBox(f); },
    };
    for (const auto& close : ways) {
        // Shows that the script really ran; otherwise a box that never opened would skip the
        // checks inside it unnoticed.
        bool ran = false;
        show([&](frmAbout& f) {
            ran = true;
            close(f);
            // The form is already unloaded when the closing input returns, still inside the modal
            // loop.
            EXPECT_FALSE(f.loaded());
        });
        EXPECT_TRUE(ran);
    }
}

TEST_F(AboutTest, ASecondShowMakesAFreshCentredForm) {
    float left = 0;
    show([&](frmAbout& f) {
        left = f.Left();
        // Position and caption are both altered on the first form, so either one would show up
        // below if the second show reused it.
        f.Move(0, 0);
        label(f, u"Label1").Caption(u"changed");
        h->closeBox(f);
    });
    show([&](frmAbout& f) {
        EXPECT_EQ(f.Left(), left);
        EXPECT_EQ(label(f, u"Label1").Caption(), u"Mottletron");
        h->click(f, f.control<forms::CommandButton>(u"Command1"));
    });
}

TEST_F(AboutTest, TheAddressGoesToTheShellWithTheFormAsOwnerAndTheBoxStaysOpen) {
    show([&](frmAbout& f) {
        // The other labels and the picture come first, to show that clicking them opens nothing.
        for (auto other : {u"Label1", u"Label6"}) h->click(f, label(f, other));
        h->click(f, f.control<forms::Image>(u"Image1"));
        EXPECT_TRUE(shellCalls.empty());
        h->click(f, label(f, u"Label5"));
        ASSERT_EQ(shellCalls.size(), 1u);
        const ShellCall& c = shellCalls[0];
        EXPECT_EQ(c.hwnd, f.hWnd());
        // Without this, two zero handles would satisfy the comparison above.
        EXPECT_NE(c.hwnd, 0);
        EXPECT_EQ(c.operation, "OPEN");
        EXPECT_EQ(c.file, "MAILTO:mottlet@example.com");
        EXPECT_EQ(c.parameters, "");
        EXPECT_EQ(c.directory, "");
        // 1 is SW_SHOWNORMAL.
        EXPECT_EQ(c.show, 1);
        EXPECT_TRUE(f.loaded());
        h->closeBox(f);
    });
}

// The opener gets "MAILTO:" and the address as one argument, whatever the address holds.
TEST_F(AboutTest, TheOpenerGetsTheLinkAsOneArgumentAndNoShellSeesIt) {
    // Puts the real opener back in place of the recording one from SetUp, so this test covers the
    // actual launch.
    ShellLib() = platformShellLib();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("about-opener-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "argv";
    {
        std::ofstream script(dir / "xdg-open");
        script
            << "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \""
            << log.string() << ".part\"\nmv \"" << log.string() << ".part\" \"" << log.string()
            << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string, as setenv may invalidate the pointer getenv returned; an unset PATH
    // becomes empty text.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", dir.c_str(), 1);
    // The second address carries a touch command for this file, so the file would appear if a
    // shell interpreted the address.
    const fs::path marker = dir / "touched";
    for (const std::u16string& address :
         {std::u16string(u"mottlet@example.com"),
          u"x@example.com; touch " + platform::com::fromUtf8(marker.string())}) {
        // A log left from the previous round would end the wait below at once and be compared with
        // the wrong address.
        fs::remove(log);
        show([&](frmAbout& f) {
            label(f, u"Label5").Caption(address);
            h->click(f, label(f, u"Label5"));
            h->closeBox(f);
        });
        // The opener runs as a process of its own and may finish after the box has closed. The
        // wait lasts about 5 seconds at most, 500 turns of 10 ms; if no log appears, the text read
        // is empty and the comparison fails.
        for (int i = 0; i < 500 && !fs::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log, std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(all, "MAILTO:" + platform::com::toUtf8(address) + '\0');
    }
    EXPECT_FALSE(fs::exists(marker));
    ::setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace mottlet
