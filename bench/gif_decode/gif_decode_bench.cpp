// Decodes each frame of the benchmark set with the control's DecodeFrame, with giflib and with
// stb_image, and reports pixels per second (items_per_second).
//   DecodeFrame:   the frame's joined LZW data, walked once beforehand, decoded to indices
//   WalkAndDecode: the walk of the whole stream and the decode, as giflib and stb_image work
//   Giflib:        open the stream in memory, read to the image, decode its lines, close
//   Stb:           stbi_load_from_memory, which also turns the indices into RGBA
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "control/gif/GifState.h"
#include "tests/support/GifBenchFrames.h"

namespace {

using testsupport::BenchFrame;

void setPixels(benchmark::State& state, const BenchFrame& frame) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * frame.width * frame.height);
}

void decodeFrame(benchmark::State& state, const BenchFrame& frame) {
    auto s = std::make_unique<mottlet::GifState>();
    s->mFileBytes = {frame.gif, 0};
    if (!s->ParseGifStream()) throw std::runtime_error("walk");
    for (auto _ : state) {
        bool ok = s->DecodeFrame(0, s->mLzwMinCodeSize[0]);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(s->mFramePixels[0].Data.bytes().data());
    }
    setPixels(state, frame);
}

void walkAndDecode(benchmark::State& state, const BenchFrame& frame) {
    auto s = std::make_unique<mottlet::GifState>();
    s->mFileBytes = {frame.gif, 0};
    for (auto _ : state) {
        bool ok = s->ParseGifStream() && s->DecodeFrame(0, s->mLzwMinCodeSize[0]);
        benchmark::DoNotOptimize(ok);
    }
    setPixels(state, frame);
}

struct Source {
    const BenchFrame* frame;
    std::size_t at = 0;
};

int readSource(GifFileType* file, GifByteType* into, int count) {
    auto* src = static_cast<Source*>(file->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), src->frame->gif.size() - src->at);
    std::memcpy(into, src->frame->gif.data() + src->at, n);
    src->at += n;
    return static_cast<int>(n);
}

void giflib(benchmark::State& state, const BenchFrame& frame) {
    std::vector<GifPixelType> pixels(static_cast<std::size_t>(frame.width) * frame.height);
    for (auto _ : state) {
        Source src{&frame};
        int error = 0;
        GifFileType* file = DGifOpen(&src, readSource, &error);
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        while (DGifGetRecordType(file, &type) == GIF_OK && type != IMAGE_DESC_RECORD_TYPE) {
        }
        DGifGetImageDesc(file);
        const bool ok = DGifGetLine(file, pixels.data(), static_cast<int>(pixels.size())) == GIF_OK;
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(pixels.data());
        DGifCloseFile(file, &error);
    }
    setPixels(state, frame);
}

void stb(benchmark::State& state, const BenchFrame& frame) {
    for (auto _ : state) {
        int w = 0, h = 0, comp = 0;
        stbi_uc* rgba = stbi_load_from_memory(frame.gif.data(), static_cast<int>(frame.gif.size()),
                                              &w, &h, &comp, 4);
        benchmark::DoNotOptimize(rgba);
        stbi_image_free(rgba);
    }
    setPixels(state, frame);
}

}  // namespace

int main(int argc, char** argv) {
    for (const BenchFrame& frame : testsupport::benchFrames()) {
        benchmark::RegisterBenchmark(("DecodeFrame/" + frame.name).c_str(), decodeFrame, frame);
        benchmark::RegisterBenchmark(("WalkAndDecode/" + frame.name).c_str(), walkAndDecode, frame);
        benchmark::RegisterBenchmark(("Giflib/" + frame.name).c_str(), giflib, frame);
        benchmark::RegisterBenchmark(("Stb/" + frame.name).c_str(), stb, frame);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
