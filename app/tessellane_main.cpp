// The game executable: the window, or the headless runner with a script.
#include <cstdio>

int main(int, char**) {
  std::puts("tessellane: the game is being assembled");
  return 0;
}
