// Every frame of the benchmark set, decoded by the control's decoder, equals giflib's decode
// index for index.
#include <gtest/gtest.h>

#include "control/gif/GifState.h"
#include "tests/support/GifBenchFrames.h"
#include "tests/support/GiflibReference.h"

namespace mottlet {
namespace {

TEST(DecodeFrame, EqualsGiflibOnTheBenchmarkFrames) {
    for (const testsupport::BenchFrame& frame : testsupport::benchFrames()) {
        SCOPED_TRACE(frame.name);
        GifState s;
        s.mFileBytes = {frame.gif, 0};
        ASSERT_TRUE(s.ParseGifStream());
        ASSERT_TRUE(s.DecodeFrame(0, s.mLzwMinCodeSize[0]));
        const testsupport::GiflibGif ref = testsupport::giflibDecode(frame.gif);
        ASSERT_EQ(ref.images.size(), 1u);
        EXPECT_EQ(s.mFramePixels[0].Data.bytes(), ref.images[0].indices);
        EXPECT_EQ(s.mFramePixels[0].Data.bytes(), frame.pixels);
    }
}

}  // namespace
}  // namespace mottlet
