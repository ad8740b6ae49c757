// Script words for the lists: `tile SET` (a set tile of the open set list) and `tile SET/PUZZLE`
// (a puzzle tile of the open puzzle list) as targets, and what a tile shows.
#pragma once

namespace tess {

void RegisterBrowseScript();

}  // namespace tess
