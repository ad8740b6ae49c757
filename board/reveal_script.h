// Script words for the stored pictures: `expect picture NAME 256x256 rgb` checks the file the
// picture store keeps for a picture name, `remember-file RELPATH` takes a copy of a file in the
// data directory and `expect unchanged RELPATH` compares the file with that copy, byte for byte.
#pragma once

namespace tess {

void RegisterRevealScript();

}  // namespace tess
