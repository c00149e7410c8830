/*
 * Runs a CommDlg against scripted dialogs and checks that its actions leave nothing acquired.
 * SetUp shows the host form, then puts counting wrappers into the shared DlgLib table; a test
 * scripts the reply with answer, runs Action and reads calls; TearDown compares each acquiring
 * count with its releasing one and restores the platform's table. A test may replace further table
 * entries after SetUp, but an entry it replaces is no longer counted unless the replacement does
 * so itself.
 */
#pragma once
// Shared by the CommDlg tests: a headless backend whose dialog script the test writes, an
// active form (whose window has its own device context), and every DlgLib call counted, so that each test can check
// that what an action acquired it also released.
#include <gtest/gtest.h>

#include <functional>

#include "control/dialogs/CommDlg.h"
#include "control/dialogs/DlgLib.h"
#include "platform/com/RuntimeError.h"
#include "platform/dialogs/Address32.h"
#include "platform/dialogs/DialogRequests.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestForm.h"
#include "platform/gdi/Gdi.h"
#include "platform/headless/HeadlessBackend.h"

namespace mottlet::testing {

// The form that is active when an action runs.
class Host : public platform::forms::Form {
  public:
    Host() : Form(source()) {}
    static const platform::forms::FormSource& source() {
        static const auto s = platform::forms::testing::textSource("Host.frm", R"(
begin Form Host
  Caption = "Host"
end
)");
        return s;
    }
};

struct Calls {
    int getDC = 0, releaseDC = 0;
    int alloc = 0, free = 0, lock = 0, unlock = 0;
    int fonts = 0, deletes = 0, selects = 0;
    int dialogs = 0, help = 0;
};

// Both stand outside the fixture because the wrappers in SetUp capture nothing and so could not
// reach its members.
inline Calls calls;
inline DlgLibFunctions real;

class CommDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h = &platform::headless::install();
        auto& host = platform::forms::instance<Host>();
        host.Show();
        active = host.hWnd();
        ownerDC = platform::gdi::GetDC(active);
        calls = {};
        // The wrappers forward through this copy; forwarding through DlgLib() would make them call
        // themselves.
        real = platformDlgLib();
        auto& t = DlgLib();
        t = real;
        t.GetDC = [](dlg::HWND w) {
            ++calls.getDC;
            return real.GetDC(w);
        };
        t.ReleaseDC = [](dlg::HWND w, dlg::HDC dc) {
            ++calls.releaseDC;
            return real.ReleaseDC(w, dc);
        };
        t.GlobalAlloc = [](dlg::DWORD f, std::size_t n) {
            ++calls.alloc;
            return real.GlobalAlloc(f, n);
        };
        t.GlobalFree = [](dlg::HGLOBAL g) {
            ++calls.free;
            return real.GlobalFree(g);
        };
        t.GlobalLock = [](dlg::HGLOBAL g) {
            ++calls.lock;
            return real.GlobalLock(g);
        };
        t.GlobalUnlock = [](dlg::HGLOBAL g) {
            ++calls.unlock;
            return real.GlobalUnlock(g);
        };
        t.CreateFontIndirectA = [](const dlg::LOGFONTA* lf) {
            ++calls.fonts;
            return real.CreateFontIndirectA(lf);
        };
        t.DeleteObject = [](dlg::HGDIOBJ o) {
            ++calls.deletes;
            return real.DeleteObject(o);
        };
        t.SelectObject = [](dlg::HDC dc, dlg::HGDIOBJ o) {
            ++calls.selects;
            return real.SelectObject(dc, o);
        };
        gDlgResult = 0;
    }
    void TearDown() override {
        EXPECT_EQ(calls.getDC, calls.releaseDC) << "device contexts";
        EXPECT_EQ(calls.alloc, calls.free) << "global blocks";
        EXPECT_EQ(calls.lock, calls.unlock) << "locks";
        EXPECT_EQ(calls.fonts, calls.deletes) << "fonts";
        EXPECT_EQ(platform::dialogs::pinCount(), 0u);
        DlgLib() = platformDlgLib();
        platform::forms::resetForms();
    }

    // Sets the reply for a dialog of type Request. The cast by reference throws std::bad_cast if
    // the action opens another kind.
    template <class Request>
    void answer(std::function<bool(Request&)> script) {
        h->onDialog([script](platform::forms::DialogRequest& r) {
            return script(dynamic_cast<Request&>(r));
        });
    }

    // Gives 0 when f raises nothing; an exception other than RuntimeError passes through and fails
    // the test.
    static int errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::com::RuntimeError& e) {
            return e.number();
        }
        return 0;
    }

    platform::headless::HeadlessBackend* h = nullptr;
    dlg::HWND active = 0;
    platform::gdi::HDC ownerDC = 0;
    // Made anew for each test, so properties start unassigned. The name is also that of a
    // namespace, but before :: only namespaces, types and templates are looked up, so dlg::HWND
    // still works beside it.
    platform::com::ComPtr<CommDlg> dlg = platform::com::makeCom<CommDlg>();
};

}  // namespace mottlet::testing
