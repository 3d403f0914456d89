#pragma once
// What a test may change for the whole process (settings of the platform shell, the profile,
// the remote values, the ad callbacks, the log level, a pinned clock), put back as it was at
// start before every test, so no test sees what another left behind. Installed by TestMain.cpp;
// a fixture needs no resets of its own for these.
namespace velkaro::testing {

// Takes the start values; call once, before any test runs.
void RememberProcessState();
// Puts every value back to what RememberProcessState saw.
void RestoreProcessState();

}  // namespace velkaro::testing
