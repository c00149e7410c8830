#pragma once
// What must stop at the program's End, and whether it has come. Internal to this library and
// its GStreamer module.
namespace platform::media {

class Stoppable {
  public:
    virtual void stopForShutdown() = 0;

  protected:
    ~Stoppable() = default;
};
void enrol(Stoppable* s);
void withdraw(Stoppable* s);
bool shuttingDown();

// Makes sure that shutdown() runs when the process exits. Cheap after the first call.
void armShutdownAtExit();

}  // namespace platform::media
