#include "board/cell.h"

#include <algorithm>

#include "board/button_handler.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/engine.h"
#include "shell/sound_manager.h"
#include "tutorial/tutorial_manager.h"

namespace tess {

namespace {

void PlayFill() {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_Place_BOX_Clip();
}
void PlayCross() {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_Place_X_Clip();
}
bool FillToolSelected() {
  GameManager* gm = GameManager::instance.Get();
  return !gm || gm->isboxSelected;
}
bool DpadBoxHeld() {
  ButtonHandler* b = ButtonHandler::instance.Get();
  return b && b->isBoxPressed_onDpad;
}
bool DpadCrossHeld() {
  ButtonHandler* b = ButtonHandler::instance.Get();
  return b && b->isCrossPressed_onDpad;
}
void Show(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}

}  // namespace

void Cell::SetDisplayImage(std::string_view s) {
  Show(white_img, false);
  Show(blue_img, false);
  Show(cross_img, false);
  Show(redCross_img, false);
  if (s == "white") {
    Show(white_img, true);
    currentStatus = CURRENT_STATUS::WHITE;
    isSolved = false;
  } else if (s == "blue") {
    Show(blue_img, true);
    currentStatus = CURRENT_STATUS::BLUE;
    isSolved = true;
    if (TutorialManager::IsTutorial()) TutorialManager::instance->CellFilled(*this);
  } else if (s == "cross") {
    Show(cross_img, true);
    isSolved = true;
    currentStatus = CURRENT_STATUS::CROSS;
    if (TutorialManager::IsTutorial() && TutorialManager::instance->CellCrossed(*this)) return;
  } else {
    Show(redCross_img, true);
    currentStatus = CURRENT_STATUS::RED_CROSS;
    isSolved = true;
  }
  if (GameManager* gm = GameManager::instance.Get()) {
    gm->CheckRowColumnCompletion(rowNum, colNum);
    gm->CheckIfPuzzleSolved();
  }
}

bool Cell::DpadGuard() const {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->isTouchControlSelected) return false;
  eng::Object* selected = engine().currentSelectedObject.Get();
  return selected && selected->Parent() == gameObject();
}

void Cell::MoveCursor(eng::Object* highlight, const eng::Object* rectOf) {
  if (ButtonHandler* b = ButtonHandler::instance.Get()) b->currentSelectedObject = gameObject();
  if (!rectOf) rectOf = gameObject();
  if (highlight) {
    highlight->rect.anchorMin = rectOf->rect.anchorMin;
    highlight->rect.anchorMax = rectOf->rect.anchorMax;
    highlight->rect.anchoredPosition = rectOf->rect.anchoredPosition;
    highlight->rect.sizeDelta = rectOf->rect.sizeDelta;
  }
}

void Cell::MoveCursor() {
  GridSystem* grid = GridSystem::instance.Get();
  MoveCursor(grid ? grid->greyLines.Get() : nullptr, gameObject());
}

void Cell::OnClick_Cell(eng::Object* g, bool /*isHint*/) {
  if (TutorialManager::Running(1) &&
      (currentStatus == CURRENT_STATUS::BLUE || currentStatus == CURRENT_STATUS::CROSS))
    return;
  if (DpadGuard()) return;
  if (g) {
    GridSystem* grid = nullptr;
    for (eng::Object* p = g; p && !grid; p = p->Parent()) grid = p->GetComponent<GridSystem>();
    MoveCursor(grid ? grid->greyLines.Get() : nullptr, g->Parent() ? g->Parent() : gameObject());
  } else {
    MoveCursor();
  }
  GameManager* gm = GameManager::instance.Get();
  const bool fill = FillToolSelected();
  switch (currentStatus) {
    case CURRENT_STATUS::WHITE:
      if (!fill) {
        SetDisplayImage("cross");
        PlayCross();
      } else if (cellValue != 0) {
        isSolvedCorrectly = true;
        SetDisplayImage("blue");
        PlayFill();
        if (gm) {
          auto& boxes = gm->blueBoxes;
          boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                     [this](const eng::Ref<eng::Object>& o) { return o.Get() == gameObject(); }),
                      boxes.end());
        }
      } else if (gm && gm->usingBombPower) {
        SetDisplayImage("cross");
      } else {
        SetDisplayImage("blue");
        PlayFill();
      }
      break;
    case CURRENT_STATUS::BLUE:
      if (fill) {
        SetDisplayImage("white");
        isSolved = isSolvedCorrectly = false;
        if (gm) gm->lastOperation = 0;
      }
      break;
    case CURRENT_STATUS::CROSS:
      if (!fill) {
        SetDisplayImage("white");
        isSolved = isSolvedCorrectly = false;
        if (gm) gm->lastOperation = 0;
      }
      break;
    case CURRENT_STATUS::RED_CROSS:
      break;
  }
}

void Cell::CellPressed_throughInputDrag() {
  MoveCursor();
  if (currentStatus != CURRENT_STATUS::WHITE) return;
  if (FillToolSelected()) {
    SetDisplayImage("blue");
    PlayFill();
  } else {
    SetDisplayImage("cross");
    PlayCross();
  }
}

void Cell::MakeCellWhite() {
  MoveCursor();
  const bool fill = FillToolSelected();
  if ((currentStatus == CURRENT_STATUS::CROSS && !fill) || (currentStatus == CURRENT_STATUS::BLUE && fill))
    SetDisplayImage("white");
}

void Cell::CellPressed_throughDpad() {
  if (DpadGuard()) return;
  MoveCursor();
  if (currentStatus != CURRENT_STATUS::WHITE) return;
  if (DpadCrossHeld()) {
    SetDisplayImage("cross");
    PlayCross();
  } else if (DpadBoxHeld()) {
    SetDisplayImage("blue");
    PlayFill();
  }
}

void Cell::MakeCellWhite_throughDPAD() {
  MoveCursor();
  if ((currentStatus == CURRENT_STATUS::CROSS && DpadCrossHeld()) ||
      (currentStatus == CURRENT_STATUS::BLUE && DpadBoxHeld()))
    SetDisplayImage("white");
}

void Cell::SolveCellCorrectly(eng::Object* g) {
  if (DpadGuard()) return;
  GridSystem* grid = GridSystem::instance.Get();
  MoveCursor(grid ? grid->greyLines.Get() : nullptr, g ? g : gameObject());
  SetDisplayImage(cellValue != 0 ? "blue" : "cross");
}

void Cell::ResetCell() {
  isSolved = isSolvedCorrectly = false;
  if (eng::Button* b = buttoon.Get()) b->interactable = true;
  if (eng::Component* receiver = cell_EventButton.Get()) receiver->enabled = true;
  if (eng::Object* w = white_img.Get())
    if (auto* image = w->GetComponent<eng::Image>()) image->color = eng::Color::White();
  if (auto* button = gameObject()->GetComponentInChildren<eng::Button>(true))
    if (auto* image = button->gameObject()->GetComponent<eng::Image>()) image->color = eng::Color::White();
  Show(white_img, true);
  Show(blue_img, false);
  Show(cross_img, false);
  Show(redCross_img, false);
  currentStatus = CURRENT_STATUS::WHITE;
}

}  // namespace tess
