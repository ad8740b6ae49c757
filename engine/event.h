// A list of listeners, each carrying its handler's name ("PausePanel_UI.On_HOME_Pressed"), so
// the log and the script driver can find and name them.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  struct Listener {
    std::string name;
    std::function<void(Args...)> fn;
  };
  void Add(std::string name, std::function<void(Args...)> fn) { listeners_.push_back({std::move(name), std::move(fn)}); }
  void RemoveAll() { listeners_.clear(); }
  bool Has(const std::string& name) const {
    for (auto& l : listeners_)
      if (l.name == name) return true;
    return false;
  }
  const std::vector<Listener>& Listeners() const { return listeners_; }
  bool empty() const { return listeners_.empty(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace eng
