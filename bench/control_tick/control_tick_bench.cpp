// The cost of one animation tick of the courseware's emblem (7 frames of 28 x 18), on the
// headless backend:
//   EmblemTick        the control's tick alone: the frame drawn onto the animation surface and
//                     copied to the control's surface, Step raised to no sink;
//   EmblemTickOnForm  the emblem hosted on a form as the courseware hosts it: the tick through
//                     the run time's timer, the Step event through the connection point, the
//                     host's repaint of the control's area marked;
//   FirstRound        the first seven ticks, which also decode each frame once.
// Not run by the tests: build/default/bin/control_tick_bench
#include <benchmark/benchmark.h>

#include <string>

#include "control/view/MottletView.h"
#include "courseware/media/emblem/EmblemArt.h"
#include "platform/com/Strings.h"
#include "platform/forms/ControlFactory.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OleControl.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using platform::com::Variant;

platform::headless::HeadlessBackend& backend() {
    static platform::headless::HeadlessBackend& h = platform::headless::install();
    return h;
}

platform::com::ComPtr<mottlet::MottletView> emblemControl() {
    (void)backend();
    auto c = platform::forms::createControl<mottlet::MottletView>();
    c->Clear();
    Variant bytes(platform::com::ByteArray(velmora::makeEmblemGif()));
    c->FileData(bytes);
    c->GifFile(mottlet::GifFileLoaded);
    c->Enabled(true);
    return c;
}

void EmblemTick(benchmark::State& state) {
    auto c = emblemControl();
    for (int i = 0; i < velmora::EmblemFrames; ++i) c->Timer1_Timer();  // every frame decoded
    for (auto _ : state) c->Timer1_Timer();
    state.SetItemsProcessed(state.iterations());
    c->Close();
}
BENCHMARK(EmblemTick);

void FirstRound(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto c = emblemControl();
        state.ResumeTiming();
        for (int i = 0; i < velmora::EmblemFrames; ++i) c->Timer1_Timer();
        state.PauseTiming();
        c->Close();
        c.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstRound);

// The emblem as Form2 holds it: stored set in form data, created by its class through the
// run time's creator (in process here), its events advised to the form.
const platform::forms::FormSource& hostSource() {
    static const std::string text = [] {
        std::string hex;
        for (std::uint8_t b : velmora::makeEmblemGif()) {
            static const char* d = "0123456789ABCDEF";
            hex += d[b >> 4];
            hex += d[b & 15];
        }
        return "begin Form Host\n  Width = 4000\n  Height = 3000\n  begin Object MottletView2\n"
               "    Class = {EB8EC32A-8508-11D2-BA28-0060089950F4}\n    Left = 120\n    Top = 240\n"
               "    Width = 420\n    Height = 270\n    group Stored\n      filedata = bytes hex \"" + hex +
               "\"\n      giffile = str \"(GIF File)\"\n      enabled = bool True\n      autosize = bool True\n"
               "      borderstyle = i2 0\n    end\n  end\nend\n";
    }();
    static const platform::forms::FormSource source{"Host.frm", text, {}};
    return source;
}

struct Host : platform::forms::Form {
    Host() : Form(hostSource()) { FORMS_HANDLE(MottletView2, Step); }
    void MottletView2_Step(std::int32_t GifFrame) { last = GifFrame; }
    std::int32_t last = 0;
};

void EmblemTickOnForm(benchmark::State& state) {
    auto& h = backend();
    platform::forms::setObjectCreator([](const platform::com::CLSID&, const platform::com::IID& iid, void** out) {
        return platform::forms::createControl<mottlet::MottletView>()->QueryInterface(iid, out);
    });
    {
        Host form;
        form.Show();
        h.advance(4000);  // past the first round of decoding
        for (auto _ : state) h.advance(500);  // the emblem's delay: one tick each
        state.SetItemsProcessed(state.iterations());
        benchmark::DoNotOptimize(form.last);
        form.unload();
    }
    platform::forms::setObjectCreator(nullptr);
}
BENCHMARK(EmblemTickOnForm);

}  // namespace

BENCHMARK_MAIN();
