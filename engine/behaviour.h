// Base of every controller and panel: lifecycle calls, routines and timed invokes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/routine.h"

namespace eng {

using RoutineId = uint64_t;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void Awake() {}
  virtual void Start() {}
  // Called every frame while active and enabled. A class that does not override it is not
  // called again after its first frame (so an override must not call this one).
  virtual void Update() { updates_ = false; }
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The app goes into the background (true) or comes back from it (false).
  virtual void OnApplicationPause(bool /*pauseStatus*/) {}

  // The name logs and the script driver use for this class ("GameManager").
  virtual std::string ClassName() const;
  // The class's own name from a mangled type name ("N4tess11GameManagerE" is "GameManager").
  static std::string ShortClassName(std::string_view mangled);
  Behaviour* AsBehaviour() final { return this; }
  bool isActiveAndEnabled() const;

  // Runs the routine up to its first wait at once. The routine ends with this behaviour's
  // object, when the object becomes inactive, or with StopRoutine/StopAllRoutines.
  RoutineId StartRoutine(std::string routineName, Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Timed calls; unlike routines they keep going while the object is inactive.
  void Invoke(std::string callName, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(std::string callName, float delaySeconds, float repeatSeconds,
                       std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& callName);
  bool IsInvoking(const std::string& callName) const;

 private:
  friend class Engine;
  friend class Object;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  bool updates_ = true;  // until the base Update runs
  size_t registryIndex_ = SIZE_MAX;
  size_t updaterIndex_ = SIZE_MAX;
};

}  // namespace eng
