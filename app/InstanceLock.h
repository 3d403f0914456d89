#pragma once
// One game per profile: a lock file in the data folder, held for the life of the process.
// Two processes must never write one profile, so a second launch on the same folder asks the
// running game to come to the front (through a request file it watches) and goes away.
#include <string>

namespace app {

class InstanceLock {
  public:
    static constexpr const char* kLockFile = "velkaro.lock";
    static constexpr const char* kFocusRequestFile = "focus-request";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the folder's lock; false when another process holds it (or, with `error`, when
    // the lock file cannot be opened).
    bool Acquire(const std::string& folder, std::string& error);
    bool held() const { return fd_ >= 0; }
    void Release();

    // The second launch's side: asks the running game to show itself.
    static void RequestFocus(const std::string& folder);
    // The running game's side: true once for each request, which it removes.
    bool TakeFocusRequest();

  private:
    int fd_ = -1;
    std::string folder_;
};

}  // namespace app
