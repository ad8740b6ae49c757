// The UI's frame system: input delivery through hit-testing, animators, layout and the draw
// list, headless drawing and the capture camera. One per engine (Install).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/key_code.h"
#include "engine/png_codec.h"
#include "engine/ui_layout.h"

namespace eng {

class Button;
class PointerReceiver;
class ScrollRect;
class Camera;
class Renderer;

class UiSystem : public FrameSystem, public Engine::ServiceBase {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  // The engine's UI system, created and registered on first call.
  static UiSystem& Install(Engine& engine);

  // ---- layout ----
  void Layout();
  // Screen pixels of the object after the last layout; empty when it was not placed.
  Rect ScreenRect(const Object& object) const;
  const UiLayout& layout() const { return layout_; }

  // ---- input (screen pixels; delivered in the next InputPhase) ----
  void PointerDown(Vec2 at);
  void PointerMove(Vec2 at);
  void PointerUp(Vec2 at);
  void Scroll(Vec2 at, float wheelPixels);  // positive: content moves down (mouse wheel up)
  // A second finger while the primary pointer is held turns the press into a two-finger
  // gesture: the press gives up its button and its receivers (nothing under it clicks or is
  // entered any more), and each move of either finger is reported as a Pinch gesture.
  void SecondPointerDown(Vec2 at);
  void SecondPointerMove(Vec2 at);
  void SecondPointerUp(Vec2 at);
  bool TwoFingerGesture() const { return gesture_; }
  // A mouse's other buttons (right, middle): a drag with one only moves a view. Moves come
  // through PointerMove, as the mouse is one pointer.
  void PanButtonDown(Vec2 at);
  void PanButtonUp(Vec2 at);
  // While this key is held, a primary press that a handler takes as the start of a pan is a
  // pan drag too: nothing under it is pressed or entered.
  KeyCode panKey = KeyCode::Unknown;
  // The pan key served for a pan since it last went down (its release is then no key press).
  bool PanKeyUsed() const { return panKeyUsed_; }
  bool PanDragging() const { return panDrag_ != PanDrag::None; }
  struct Gesture {
    enum class Kind { Wheel, Pinch, Pan } kind = Kind::Wheel;
    Vec2 at;           // the pointer (wheel, pan) or the fingers' middle (pinch), after the move
    float wheel = 0;   // Wheel: as Scroll's wheelPixels
    float scale = 1;   // Pinch: the fingers' distance now over their distance before
    Vec2 move;         // Pinch, Pan: how far their middle (the pointer) moved, pixels
    // Pan: the press that may start one; the handler that takes it is offered the drag's moves.
    bool begins = false;
    bool byKey = false;  // Pan: a primary press with the pan key held (not another button)
  };
  // Gesture handlers are offered wheel turns, pinches and pan starts, the latest bound first;
  // one that returns true takes the event (a wheel turn no handler takes scrolls as before, a
  // pan start no handler takes is an ordinary press or nothing).
  int BindGesture(std::function<bool(const Gesture&)> handler);
  void UnbindGesture(int bindingId);
  void Key(KeyCode key, bool down);
  // Handlers for a key, called in the order they were bound; the id unbinds.
  int BindKey(KeyCode key, std::function<void(bool down)> handler);
  void UnbindKey(int bindingId);
  // Called at every release of the primary pointer (also the end of a two-finger gesture), after
  // the release reached the buttons and receivers; the id unbinds.
  int BindRelease(std::function<void()> handler);
  void UnbindRelease(int bindingId);
  bool PrimaryPressedThisFrame() const { return pressedThisFrame_; }
  bool PrimaryReleasedThisFrame() const { return releasedThisFrame_; }
  bool PointerHeld() const { return held_; }
  Vec2 PointerPosition() const { return pointer_; }
  // Topmost on-screen object whose Image or Text takes raycasts at the point, or nullptr.
  Object* HitTest(Vec2 at) const;

  // ---- drawing ----
  // The draw list of the last LatePhase (or Layout + BuildDrawList on demand).
  const DrawList& CurrentDrawList() const { return drawList_; }
  void BuildDrawList();
  // True when the last LatePhase produced a different draw list than the one before it.
  bool FrameChanged() const { return frameChanged_; }
  bool Animating() const { return animating_; }
  // Test builds: each frame that keeps its draw list lays out afresh and stops the program when
  // the fresh draw list differs, so that a change the UI was not told of cannot go unseen.
  // Set from the environment variable TESS_AUDIT_CLEAN_FRAMES=1.
  bool auditCleanFrames = false;
  // Frames whose LatePhase laid out and built the draw list (the others kept theirs), and of
  // those the frames that laid out and listed only the subtrees that changed.
  uint64_t FrameBuilds() const { return frameBuilds_; }
  uint64_t FrameUpdates() const { return frameUpdates_; }
  // Where the last LatePhase changed the screen, in pixels (w < 0: nowhere): the boxes of the
  // commands that changed. A window that keeps its last picture redraws only where they draw:
  // DamagedCommands are the commands that went and came, unless DamageWhole says the whole
  // screen was laid out afresh.
  const Rect& Damage() const { return damage_; }
  bool DamageWhole() const { return damageWhole_; }
  const std::vector<DrawCommand>& DamagedCommands() const { return damaged_; }
  Color clearColor{0.957f, 0.945f, 0.918f, 1};  // warm paper behind everything
  // The current screen drawn through the software renderer, RGBA or RGB.
  png::Image RenderImage(int channels = 4);
  // Any draw list drawn through the software renderer at that size, RGB or RGBA.
  png::Image RenderList(const DrawList& list, int width, int height, int channels = 3) {
    return Draw(list, width, height, channels);
  }
  // The boxes a text command's lines take on the screen (Renderer::TextLineBoxes).
  std::vector<Rect> TextLineBoxes(const DrawCommand& c);
  bool Screenshot(const std::string& path);
  // The picture players see: the window's own frame when a window reads it back (screenReader),
  // otherwise the current screen through the software renderer. RGB or RGBA.
  png::Image ScreenImage(int channels = 3);
  // Set by a window while it runs: draws the current draw list with the window's renderer and
  // reads the frame back.
  std::function<png::Image(int channels)> screenReader;
  // Draws the current draw list into the headless surface without reading it back (timing).
  void DrawHeadless();
  // Draws the camera's target subtree into a targetWidth × targetHeight picture, the view
  // centred on the target and 2 × orthographicSize units high; RGB by default.
  png::Image RenderCamera(const Camera& camera, int channels = 3);

 private:
  struct Queued {
    enum class Kind { Down, Move, Up, Scroll, Key, SecondDown, SecondMove, SecondUp, PanDown, PanUp } kind;
    Vec2 at;
    float amount = 0;
    KeyCode key = KeyCode::Unknown;
    bool down = false;
  };
  struct KeyBinding {
    int id;
    KeyCode key;
    std::function<void(bool)> handler;
  };
  struct Headless;

  void InputPhase() override;
  void LatePhase() override;
  void Deliver(const Queued& e);
  void HandleDown(Vec2 at);
  void HandleMove(Vec2 at);
  void HandleUp(Vec2 at);
  void HandleScroll(Vec2 at, float amount);
  void HandleSecond(Queued::Kind kind, Vec2 at);
  void ReportPinch(Vec2 fromA, Vec2 fromB, Vec2 toA, Vec2 toB);
  // The id of the binding that took the gesture, 0 when none did.
  int OfferGesture(const Gesture& g);
  bool BeginPan(Vec2 at, bool byKey);
  bool KeyHeld(KeyCode key) const;
  void NotifyRelease();
  void EnterReceiverAt(Vec2 at);
  void EnterReceiversAlong(Vec2 from, Vec2 to);
  void DragScroll(Vec2 delta);
  bool ButtonInteractable(const Button& b) const;
  void AdvanceAnimators();
  // Brings the layout and the draw list up to date with what changed since they were built.
  void Refresh();
  void AuditCleanFrame();
  void AuditUpdatedFrame();
  png::Image Draw(const DrawList& list, int width, int height, int channels);

  Engine& engine_;
  UiLayout layout_;
  DrawList drawList_, previousList_;
  bool frameChanged_ = true;
  uint64_t builtRevision_ = ~uint64_t{0};
  uint64_t frameBuilds_ = 0, frameUpdates_ = 0;
  Rect damage_{0, 0, -1, -1};
  // What this frame's refreshes did so far (input delivery refreshes too).
  bool builtThisFrame_ = false, changedThisFrame_ = false, wholeThisFrame_ = false, damageWhole_ = true;
  std::vector<DrawCommand> damaged_, damagedThisFrame_;
  Rect damageThisFrame_{0, 0, -1, -1};
  std::vector<Object*> pending_;
  int builtWidth_ = -1, builtHeight_ = -1;
  bool animating_ = false;
  std::vector<Queued> queue_;
  std::vector<KeyBinding> bindings_;
  std::vector<std::pair<int, std::function<void()>>> releaseHandlers_;
  std::vector<std::pair<int, std::function<bool(const Gesture&)>>> gestureHandlers_;
  bool gesture_ = false, secondHeld_ = false;
  enum class PanDrag { None, Button, Key } panDrag_ = PanDrag::None;
  int panHandler_ = 0;
  bool panKeyUsed_ = false;
  std::vector<KeyCode> keysHeld_;
  Vec2 second_;
  int nextBinding_ = 1;
  bool pressedThisFrame_ = false, releasedThisFrame_ = false, held_ = false;
  Vec2 pointer_, pressAt_;
  Ref<Button> pressedButton_;
  Ref<PointerReceiver> pressedReceiver_, enteredReceiver_;
  Ref<ScrollRect> dragScroll_;
  bool dragging_ = false;
  // Buffers of EnterReceiversAlong, kept between moves.
  struct Crossing {
    size_t node;
    float t0, t1;
  };
  std::vector<Crossing> crossings_;
  std::vector<float> cuts_;
  std::unique_ptr<Headless> headless_;
};

}  // namespace eng
