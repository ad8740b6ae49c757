// Script words of the live services: pending reminders, and a wall clock set to an instant.
#pragma once

namespace tess {

// expect notification "TITLE" in SECONDS [within SECONDS] | absent | count N
// clock-at EPOCH-SECONDS | YYYY-MM-DDTHH:MM:SSZ      (pins the wall clock there, UTC)
void RegisterServicesScript();

}  // namespace tess
