/*
 * Turns sound calls into numbered requests on one queue, which a single worker thread takes in
 * order. Only that worker starts and tears down streams; a stream's own reports come back as Ended
 * and Failed requests on the same queue. Call ids tell waiting callers when their sound is over,
 * while stream serials tell a late report from one about the current stream. The mutex guards the
 * queue, the ids and the status, and is released while a request is handled.
 */
#include "platform/media/SoundPlayer.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "platform/kernel/Paths.h"
#include "platform/media/DefaultSound.h"
#include "platform/media/GstModule.h"
#include "platform/media/Stoppable.h"
#include "platform/media/WaveProbe.h"
#include "platform/media/WaveSamples.h"

namespace platform::media {

namespace {

// Null until instance() has run, so shutdown() can look for the player without making one.
std::atomic<SoundPlayer*> gInstance{nullptr};

// How long the program's End waits for the sound thread before it leaves it behind.
constexpr auto kShutdownWait = std::chrono::seconds(3);

}  // namespace

SoundPlayer& SoundPlayer::instance() {
    static SoundPlayer* const player = [] {
        auto* p = new SoundPlayer;  // never deleted: the exit handler and late threads use it
        gInstance = p;
        armShutdownAtExit();
        return p;
    }();
    return *player;
}

void SoundPlayer::shutdown() {
    if (SoundPlayer* p = gInstance.load()) p->stopWorker();
}

// True means that the probe found something to play, or that the path was null; the worker may
// still fail to open it later. A null path leaves the request at its default kind, Stop.
bool SoundPlayer::play(const char* windowsPath, unsigned flags) {
    if (shuttingDown()) return false;
    Request r;
    bool result = true;
    if (windowsPath) {
        r.allowDefault = (flags & SND_NODEFAULT) == 0;
        std::string native = kernel::toNativePath(std::string_view(windowsPath));
        if (probeWave(native)) {
            r.kind = Request::Kind::Play;
            r.source = SoundSource::File;
            r.path = std::move(native);
        } else if (r.allowDefault) {
            r.kind = Request::Kind::Play;
            r.source = SoundSource::Default;
        } else {
            result = false;  // nothing to play; the sound before still ends
        }
    }
    const bool wait = r.kind == Request::Kind::Play && (flags & SND_ASYNC) == 0;

    std::unique_lock lock(mutex_);
    // Checked again under the lock: a shutdown may have come since the first check, and without
    // this a finished worker would be replaced by a new one.
    if (quitting_) return false;
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    r.id = ++lastId_;
    const std::uint64_t id = r.id;
    queue_.push_back(std::move(r));
    wake_.notify_one();
    // The test is >= because a later call also settles this one: if call 6 replaces call 5, the
    // worker marks everything up to 5 over and caller 5 returns.
    if (wait) over_.wait(lock, [&] { return overUpTo_ >= id || workerDone_; });
    return result;
}

SoundStatus SoundPlayer::status() {
    std::lock_guard lock(mutex_);
    SoundStatus s = status_;
    s.buffers = buffers_.load();
    return s;
}

void SoundPlayer::post(Request r) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(r));
    wake_.notify_one();
}

// The caller holds mutex_. The maximum keeps the mark from moving back: with Play 5, Ended for
// sound 4 and Play 6 queued, 5 is skipped and marked first, then 4 arrives.
void SoundPlayer::markOver(std::uint64_t id) {
    overUpTo_ = std::max(overUpTo_, id);
    over_.notify_all();
}

void SoundPlayer::soundBuffer() {
    ++buffers_;
}

void SoundPlayer::soundEnded(std::uint64_t serial) {
    Request r;
    r.kind = Request::Kind::Ended;
    r.id = serial;
    post(std::move(r));
}

void SoundPlayer::soundFailed(std::uint64_t serial) {
    Request r;
    r.kind = Request::Kind::Failed;
    r.id = serial;
    post(std::move(r));
}

void SoundPlayer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return !queue_.empty(); });
        Request r = std::move(queue_.front());
        queue_.pop_front();
        // Ended and Failed don't count, as they only report on a stream that was already started.
        const auto replaces = [](const Request& q) {
            return q.kind == Request::Kind::Play || q.kind == Request::Kind::Stop ||
                   q.kind == Request::Kind::Quit;
        };
        // A sound that a later call has already replaced is never started.
        if (r.kind == Request::Kind::Play && std::any_of(queue_.begin(), queue_.end(), replaces)) {
            markOver(r.id);
            continue;
        }
        // handle() locks the mutex itself, and callers must be able to queue while an output
        // opens.
        lock.unlock();
        handle(r);
        lock.lock();
        if (r.kind == Request::Kind::Quit) {
            workerDone_ = true;
            over_.notify_all();
            return;
        }
    }
}

void SoundPlayer::handle(const Request& r) {
    using Kind = Request::Kind;
    switch (r.kind) {
        case Kind::Play:
            teardown();
            {
                std::lock_guard lock(mutex_);
                // Play 7 releases the callers up to 6 as soon as the old stream is gone; 7 stays
                // pending until its own sound is over.
                markOver(r.id - 1);
            }
            playingAllowsDefault_ = r.allowDefault;
            // A failed file gets one try at the default sound, if allowed. When nothing starts, no
            // Ended will ever come, so the id is marked over here or a synchronous caller would
            // wait on.
            if (!start(r.id, r.source, r.path) &&
                !(r.source == SoundSource::File && r.allowDefault &&
                  start(r.id, SoundSource::Default, {}))) {
                std::lock_guard lock(mutex_);
                markOver(r.id);
            }
            break;
        case Kind::Stop:
        case Kind::Quit:
            teardown();
            {
                std::lock_guard lock(mutex_);
                markOver(r.id);
            }
            break;
        case Kind::Ended:
            // A report can be queued behind the Play that replaces its stream. By then
            // playingSerial_ has moved on, say from 3 to 4, and the report for 3 is dropped.
            if (stream_ && r.id == playingSerial_) {
                const std::uint64_t id = playingId_;
                teardown();
                std::lock_guard lock(mutex_);
                ++status_.completed;
                markOver(id);
            }
            break;
        case Kind::Failed:
            if (stream_ && r.id == playingSerial_) {
                // A file that passed the header check but does not play: the default sound
                // stands in, as for a missing one.
                const std::uint64_t id = playingId_;
                // A failing default sound is not retried, since its source is no longer File. The
                // fallback keeps the call's id, so a synchronous caller goes on waiting through
                // it.
                const bool fallBack = playingSource_ == SoundSource::File && playingAllowsDefault_;
                teardown();
                if (!(fallBack && start(id, SoundSource::Default, {}))) {
                    std::lock_guard lock(mutex_);
                    markOver(id);
                }
            }
            break;
    }
}

bool SoundPlayer::start(std::uint64_t id, SoundSource source, const std::string& path) {
    // Serial and buffer count are set before opening, because the new stream may count buffers or
    // report before open() returns. Such a report waits in the queue until the worker has stored
    // playingSerial_.
    const std::uint64_t serial = ++serial_;
    buffers_ = 0;
    auto stream = open(source, path, serial);
    if (!stream) return false;
    stream_ = std::move(stream);
    playingId_ = id;
    playingSerial_ = serial;
    playingSource_ = source;
    std::lock_guard lock(mutex_);
    status_.source = source;
    status_.path = source == SoundSource::File ? path : std::string();
    // A file that fails midway and gives way to the default sound counts twice here.
    ++status_.started;
    return true;
}

std::unique_ptr<SoundStream> SoundPlayer::open(SoundSource source, const std::string& path,
                                               std::uint64_t serial) {
    auto samples = source == SoundSource::File ? WaveSamples::openFile(path)
                                               : WaveSamples::openImage(defaultSound());
    if (!samples) return nullptr;
    // Plain samples need neither GStreamer nor its start-up, unless a GStreamer sink is named.
    if (const auto& layout = samples->layout()) {
        // Any other name leaves the sink null, as does a failed server connection, and the sound
        // then goes to GStreamer.
        const std::string choice = audioSinkChoice();
        std::unique_ptr<SampleSink> sink;
        if (choice == "fake")
            sink = makeTimekeepingSink(*layout);
        else if (choice.empty() || choice == "auto")
            sink = connectSoundServer(*layout);
        if (sink) return playSamples(std::move(samples), std::move(sink), *this, serial);
    }
    const std::uint16_t coding = samples->wave().formatTag;
    samples.reset();
    const GstModule* gst = gstModule();
    return gst ? gst->playSound(source, path, coding == 1 || coding == 3, *this, serial) : nullptr;
}

// Call without mutex_ held: destroying a SampleStream joins its thread, which may be in post()
// waiting for that mutex.
void SoundPlayer::teardown() {
    if (!stream_) return;
    stream_.reset();
    std::lock_guard lock(mutex_);
    status_.source = SoundSource::None;
    status_.path.clear();
}

void SoundPlayer::stopWorker() {
    std::unique_lock lock(mutex_);
    if (!quitting_) {
        quitting_ = true;
        if (worker_.joinable()) {
            Request quit;
            quit.kind = Request::Kind::Quit;
            quit.id = ++lastId_;
            queue_.push_back(std::move(quit));
            wake_.notify_one();
        }
    }
    // Nothing to wait for if no sound was ever asked for, or if an earlier call has already joined
    // or detached the worker.
    if (!worker_.joinable()) return;
    const bool done = over_.wait_for(lock, kShutdownWait, [&] { return workerDone_; });
    lock.unlock();
    // A sound output that will not stop must not hold the program's End.
    if (done)
        worker_.join();
    else
        worker_.detach();
}

}  // namespace platform::media
