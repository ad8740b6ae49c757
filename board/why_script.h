// Script words of the "Why?" card: what it highlights on the board.
#pragma once

namespace tess {

// `expect why row R [cells A B ...]`, `expect why column C [cells ...]`, `expect why wrong R C`
// and `expect why none`; rows, columns and positions along the line count from 0.
void RegisterWhyScript();

}  // namespace tess
