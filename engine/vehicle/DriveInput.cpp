#include "engine/vehicle/DriveInput.h"

namespace engine {

std::function<DriveInput()>& DesktopDriveInput::Reader() {
    static std::function<DriveInput()> reader;
    return reader;
}

}  // namespace engine
