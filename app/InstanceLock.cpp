#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace app {

InstanceLock::~InstanceLock() {
    Release();
}

bool InstanceLock::Acquire(const std::string& folder, std::string& error) {
    Release();
    std::string path = folder + "/" + kLockFile;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // The kernel drops the lock with the process, so a crash never leaves the profile locked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::write(fd, pid.data(), pid.size());
    fd_ = fd;
    folder_ = folder;
    // A request left by a launch that found an earlier run is stale now.
    std::error_code ec;
    std::filesystem::remove(folder + "/" + kFocusRequestFile, ec);
    return true;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

void InstanceLock::RequestFocus(const std::string& folder) {
    std::ofstream(folder + "/" + kFocusRequestFile) << ::getpid() << "\n";
}

bool InstanceLock::TakeFocusRequest() {
    if (fd_ < 0) return false;
    std::error_code ec;
    return std::filesystem::remove(folder_ + "/" + kFocusRequestFile, ec);
}

}  // namespace app
