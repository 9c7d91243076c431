#include <cstdio>

int main() {
  std::fprintf(stderr, "Fleecewold does not start yet: only its foundation is built.\n");
  return 1;
}
